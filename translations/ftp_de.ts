<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BrowseErrorMessage</name>
    <message>
        <source>No server specified</source>
        <translation>Kein Server angegeben</translation>
    </message>
    <message>
        <source>The winsock interface could not be initialized. Make sure that winsock is installed on your system.</source>
        <translation>Die Winsock-Schnittstelle konnte nicht initialisiert werden. Stellen Sie sicher, dass Winsock auf Ihrem System installiert ist.</translation>
    </message>
    <message>
        <source>This program could not find your FTP mail server. Check that you are connected to your service provider and that your setup information is correct.</source>
        <translation>Das Programm konnte Ihren FTP-Server nicht finden. Prüfen Sie, ob Sie mit Ihrem Internetanbieter verbunden sind und ob Ihre Einstellungen richtig sind.</translation>
    </message>
    <message>
        <source>The mail server refused the connection. Make sure that you have entered the correct value in setup for your FTP server.</source>
        <translation>Der Server hat die Verbindung abgelehnt. Stellen Sie sicher, dass Sie in den Einstellungen den richtigen Wert für Ihren FTP-Server eingegeben haben.</translation>
    </message>
    <message>
        <source>The connection attempt to the server timed out.</source>
        <translation>Beim Verbindungsversuch mit dem Server ist eine Zeitüberschreitung aufgetreten.</translation>
    </message>
    <message>
        <source>Access denied. Check your user ID and password.</source>
        <translation>Zugriff verweigert. Prüfen Sie Ihre Benutzerkennung und Ihr Kennwort.</translation>
    </message>
    <message>
        <source>An unexpected response was received from the mail server. Make sure that you have entered the correct value in setup for your FTP port.</source>
        <translation>Der Server hat eine unerwartete Antwort gesendet. Stellen Sie sicher, dass Sie in den Einstellungen den richtigen Wert für Ihren FTP-Port eingegeben haben.</translation>
    </message>
    <message>
        <source>The connection was unexpectedly closed by the remote server</source>
        <translation>Die Verbindung wurde vom entfernten Server unerwartet geschlossen</translation>
    </message>
    <message>
        <source>The transaction was canceled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Error opening %1</source>
        <translation>Fehler beim Öffnen von %1</translation>
    </message>
    <message>
        <source>Error writing to %1</source>
        <translation>Fehler beim Schreiben in %1</translation>
    </message>
    <message>
        <source>Error reading from %1</source>
        <translation>Fehler beim Lesen aus %1</translation>
    </message>
    <message>
        <source>An error occured while transferring data.</source>
        <translation>Bei der Datenübertragung ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An unexpected error occured</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>TUpdater</name>
    <message>
        <source>This will take from 30 sec - 2 min to update</source>
        <translation>Die Aktualisierung dauert zwischen 30 Sekunden und 2 Minuten</translation>
    </message>
    <message>
        <source>You already have the latest Update.</source>
        <translation>Sie haben bereits die neueste Aktualisierung.</translation>
    </message>
    <message>
        <source>Update terminated.</source>
        <translation>Aktualisierung abgebrochen.</translation>
    </message>
    <message>
        <source>system.pdb not correctly downloaded!<byte value="xd"/>Please try to download another time</source>
        <translation>system.pdb wurde nicht korrekt heruntergeladen!<byte value="xd"/>Bitte versuchen Sie den Download erneut</translation>
    </message>
    <message>
        <source>Before you update your database, would you like to make a backup of your current database?</source>
        <translation>Möchten Sie vor der Aktualisierung eine Sicherung Ihrer aktuellen Datenbank anlegen?</translation>
    </message>
    <message>
        <source>The downloaded database is damaged (%1); nothing was changed.<byte value="xd"/>Please try to download another time</source>
        <translation>Die heruntergeladene Datenbank ist beschädigt (%1); es wurde nichts geändert.<byte value="xd"/>Bitte versuchen Sie den Download erneut</translation>
    </message>
    <message>
        <source>The database could not be replaced; nothing was changed.</source>
        <translation>Die Datenbank konnte nicht ersetzt werden; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Database updating completed.</source>
        <translation>Die Aktualisierung der Datenbank ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Do you want test for new main program updates?</source>
        <translation>Möchten Sie nach neuen Aktualisierungen des Hauptprogramms suchen?</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Please reboot the main program...</source>
        <translation>Bitte starten Sie das Hauptprogramm neu...</translation>
    </message>
    <message>
        <source>The downloaded program update has no valid signature and was deleted.<byte value="xd"/>The program was not changed.</source>
        <translation>Die heruntergeladene Programmaktualisierung hat keine gültige Signatur und wurde gelöscht.<byte value="xd"/>Das Programm wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Finished downloading</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <source>External Scheduler is only used if you plan to schedule submissions with the program closed.<byte value="xd"/>Download Scheduler now?</source>
        <translation>Der externe Planer wird nur benötigt, wenn Sie Einträge bei geschlossenem Programm planen möchten.<byte value="xd"/>Planer jetzt herunterladen?</translation>
    </message>
</context>
<context>
    <name>TfmWizardFTPUpLoader</name>
    <message>
        <source>Enter FTP host name.</source>
        <translation>Geben Sie den FTP-Hostnamen ein.</translation>
    </message>
    <message>
        <source>Enter file or directory name.</source>
        <translation>Geben Sie einen Datei- oder Verzeichnisnamen ein.</translation>
    </message>
    <message>
        <source>Incorrect FTP Settings.</source>
        <translation>Ungültige FTP-Einstellungen.</translation>
    </message>
</context>
<context>
    <name>TfrmFTPBrowse</name>
    <message>
        <source>Hostname</source>
        <translation>Hostname</translation>
    </message>
    <message>
        <source>Enter the hostname.</source>
        <translation>Geben Sie den Hostnamen ein.</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Benutzerkennung</translation>
    </message>
    <message>
        <source>Enter the user id.</source>
        <translation>Geben Sie die Benutzerkennung ein.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Enter the password.</source>
        <translation>Geben Sie das Kennwort ein.</translation>
    </message>
    <message>
        <source>Create Directory</source>
        <translation>Verzeichnis erstellen</translation>
    </message>
    <message>
        <source>Enter new directory name:</source>
        <translation>Name des neuen Verzeichnisses:</translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 ?</source>
        <translation>Möchten Sie %1 wirklich entfernen?</translation>
    </message>
</context>
<context>
    <name>TfrmFTPClient</name>
    <message>
        <source>Make new directory</source>
        <translation>Neues Verzeichnis anlegen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Upload folder %1 and all files of this folder?</source>
        <translation>Den Ordner %1 mit allen darin enthaltenen Dateien hochladen?</translation>
    </message>
</context>
</TS>
