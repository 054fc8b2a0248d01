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
    <name>FtpTrust</name>
    <message>
        <source>host key</source>
        <translation>Host-Schlüssel</translation>
    </message>
    <message>
        <source>certificate</source>
        <translation>Zertifikat</translation>
    </message>
    <message>
        <source>The server %1 shows a %2 that this computer does not trust.<byte value="xd"/>SHA-256 fingerprint:<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>Compare it with the one your provider gives. Trust this %2 for the project from now on?</source>
        <translation>Der Server %1 zeigt ein(en) %2, dem dieser Computer nicht vertraut.<byte value="xd"/>SHA-256-Fingerabdruck:<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>Vergleichen Sie ihn mit dem Ihres Anbieters. Diesem %2 für das Projekt künftig vertrauen?</translation>
    </message>
</context>
<context>
    <name>KeyFileUpload</name>
    <message>
        <source>The project has no FTP host.</source>
        <translation>Das Projekt hat keinen FTP-Server.</translation>
    </message>
    <message>
        <source>No temporary folder.</source>
        <translation>Kein temporärer Ordner.</translation>
    </message>
    <message>
        <source>The key file could not be written.</source>
        <translation>Die Schlüsseldatei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ProjectListDialog</name>
    <message>
        <source>Choose project</source>
        <translation>Projekt auswählen</translation>
    </message>
</context>
<context>
    <name>TFTPClientThread</name>
    <message>
        <source>Error. Disconnected</source>
        <translation>Fehler. Verbindung getrennt</translation>
    </message>
    <message>
        <source>All done. Disconnected</source>
        <translation>Alles erledigt. Verbindung getrennt</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Verbindung getrennt</translation>
    </message>
    <message>
        <source>Incorrect Hostname (%1)</source>
        <translation>Falscher Hostname (%1)</translation>
    </message>
    <message>
        <source>Hostname - OK</source>
        <translation>Hostname - OK</translation>
    </message>
    <message>
        <source>Incorrect Username or Password.</source>
        <translation>Falscher Benutzername oder falsches Passwort.</translation>
    </message>
    <message>
        <source>Username, Password - OK</source>
        <translation>Benutzername, Passwort - OK</translation>
    </message>
    <message>
        <source>Connected, - Uploading file(s)</source>
        <translation>Verbunden - Datei(en) werden hochgeladen</translation>
    </message>
    <message>
        <source>Bad path:%1</source>
        <translation>Ungültiger Pfad: %1</translation>
    </message>
    <message>
        <source>No file:%1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Connected, - Downloading file</source>
        <translation>Verbunden - Datei wird heruntergeladen</translation>
    </message>
    <message>
        <source>%1 - Created!</source>
        <translation>%1 - Erstellt!</translation>
    </message>
    <message>
        <source>There is not directory: %1 ! Will be created!</source>
        <translation>Verzeichnis %1 nicht vorhanden! Es wird erstellt!</translation>
    </message>
    <message>
        <source>Can't create directory: %1 !</source>
        <translation>Verzeichnis kann nicht erstellt werden: %1!</translation>
    </message>
    <message>
        <source>Not connected to %1</source>
        <translation>Nicht mit %1 verbunden</translation>
    </message>
    <message>
        <source>Not uploaded: %1</source>
        <translation>Nicht hochgeladen: %1</translation>
    </message>
</context>
<context>
    <name>TFtpReport</name>
    <message>
        <source>STATUS - %1</source>
        <translation>STATUS - %1</translation>
    </message>
    <message>
        <source>INFO - %1</source>
        <translation>INFO - %1</translation>
    </message>
    <message>
        <source>ERROR - %1</source>
        <translation>FEHLER - %1</translation>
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
        <source>Before you update your database, would you like to make a backup of your current database?</source>
        <translation>Möchten Sie vor der Aktualisierung eine Sicherung Ihrer aktuellen Datenbank anlegen?</translation>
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
        <source>Please reboot the main program...</source>
        <translation>Bitte starten Sie das Hauptprogramm neu...</translation>
    </message>
    <message>
        <source>Finished downloading</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <source>External Scheduler is only used if you plan to schedule submissions with the program closed.<byte value="xd"/>Download Scheduler now?</source>
        <translation>Der externe Planer wird nur benötigt, wenn Sie Einträge bei geschlossenem Programm planen möchten.<byte value="xd"/>Planer jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Incorrect Username or Password.</source>
        <translation>Falscher Benutzername oder falsches Passwort.</translation>
    </message>
    <message>
        <source>Incorrect Hostname (%1)</source>
        <translation>Falscher Hostname (%1)</translation>
    </message>
    <message>
        <source>No file:%1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Connected, - Downloading file</source>
        <translation>Verbunden - Datei wird heruntergeladen</translation>
    </message>
    <message>
        <source>Not a valid table: %1</source>
        <translation>Keine gültige Tabelle: %1</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Updated.</source>
        <translation>Aktualisiert.</translation>
    </message>
    <message>
        <source>The update server could not be reached (%1).</source>
        <translation>Der Update-Server war nicht erreichbar (%1).</translation>
    </message>
    <message>
        <source>The update is not signed by the update key.</source>
        <translation>Das Update ist nicht mit dem Update-Schlüssel signiert.</translation>
    </message>
    <message>
        <source>The update's list of files is damaged.</source>
        <translation>Die Dateiliste des Updates ist beschädigt.</translation>
    </message>
    <message>
        <source>Update failed.</source>
        <translation>Update fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The database was not changed.</source>
        <translation>Die Datenbank wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The update lists no system.pdb.</source>
        <translation>Das Update enthält keine system.pdb.</translation>
    </message>
    <message>
        <source>Not downloaded: %1</source>
        <translation>Nicht heruntergeladen: %1</translation>
    </message>
    <message>
        <source>Not the published file (its SHA-256 differs from the signed list): %1</source>
        <translation>Nicht die veröffentlichte Datei (ihr SHA-256 weicht von der signierten Liste ab): %1</translation>
    </message>
    <message>
        <source>The database could not be replaced.</source>
        <translation>Die Datenbank konnte nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>%1 is not in the update's signed list.</source>
        <translation>%1 steht nicht in der signierten Liste des Updates.</translation>
    </message>
    <message>
        <source>The program was not changed.</source>
        <translation>Das Programm wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The downloaded program update does not match the update's signed list and was deleted.</source>
        <translation>Das heruntergeladene Programm-Update passt nicht zur signierten Liste des Updates und wurde gelöscht.</translation>
    </message>
    <message>
        <source>Nothing was downloaded.</source>
        <translation>Es wurde nichts heruntergeladen.</translation>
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
    <message>
        <source>Populate from Projects</source>
        <translation>Aus Projekt übernehmen</translation>
    </message>
    <message>
        <source>Browse FTP directories</source>
        <translation>FTP-Verzeichnisse durchsuchen</translation>
    </message>
    <message>
        <source>Enter the FTP account of your web server.</source>
        <translation>Geben Sie das FTP-Konto Ihres Webservers ein.</translation>
    </message>
    <message>
        <source>FTP host</source>
        <translation>FTP-Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Remote path</source>
        <translation>Remote-Pfad</translation>
    </message>
    <message>
        <source>Binary.</source>
        <translation>Binär.</translation>
    </message>
    <message>
        <source>Passive.</source>
        <translation>Passiv.</translation>
    </message>
    <message>
        <source>Binary transfers send the files byte for byte; leave it ticked for pictures and archives.</source>
        <translation>Binäre Übertragungen senden die Dateien Byte für Byte; lassen Sie die Option für Bilder und Archive aktiviert.</translation>
    </message>
    <message>
        <source>Passive mode lets the program open the data connections; use it behind a firewall or router.</source>
        <translation>Im passiven Modus öffnet das Programm die Datenverbindungen; verwenden Sie ihn hinter einer Firewall oder einem Router.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>What do you want to upload?</source>
        <translation>Was möchten Sie hochladen?</translation>
    </message>
    <message>
        <source>Press "Finish": the FTP Uploader page connects with these settings and shows your files. Drag files or folders onto the remote file list to upload them.</source>
        <translation>Klicken Sie auf „Fertig stellen“: Die Seite FTP-Upload verbindet sich mit diesen Einstellungen und zeigt Ihre Dateien. Ziehen Sie Dateien oder Ordner auf die Dateiliste des Servers, um sie hochzuladen.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Wizard: FTP UpLoader - Step %1 of 4</source>
        <translation>Assistent: FTP-Upload - Schritt %1 von 4</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>HTML, HTM, XHTML files (*.html *.htm *.xhtml);;All files (*)</source>
        <translation>HTML-, HTM-, XHTML-Dateien (*.html *.htm *.xhtml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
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
    <message>
        <source>FTP Browse</source>
        <translation>FTP durchsuchen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>MkDir</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>RmDir</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>Passiv</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>MkDir</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>RmDir</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>No active connection</source>
        <translation>Keine aktive Verbindung</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Verbindung mit %1 wird hergestellt ...</translation>
    </message>
    <message>
        <source>ERROR - %1</source>
        <translation>FEHLER - %1</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Uploading %1 ...</source>
        <translation>%1 wird hochgeladen ...</translation>
    </message>
    <message>
        <source>ERROR - %1: %2</source>
        <translation>FEHLER - %1: %2</translation>
    </message>
</context>
<context>
    <name>TfrmUdater</name>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Update refreshes the engine database from the update server. A new program is taken only when it carries the update key's signature; it replaces this one when the program closes.</source>
        <translation>Die Aktualisierung lädt die Suchmaschinen-Datenbank neu vom Aktualisierungsserver. Ein neues Programm wird nur übernommen, wenn es die Signatur des Aktualisierungsschlüssels trägt; es ersetzt dieses Programm, wenn das Programm beendet wird.</translation>
    </message>
</context>
<context>
    <name>TpnFTPUploader</name>
    <message>
        <source>Populate from Projects</source>
        <translation>Aus Projekt übernehmen</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>TpnUpdater</name>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Terminate base update</source>
        <translation>Aktualisierung abbrechen</translation>
    </message>
    <message>
        <source>Download external Scheduler</source>
        <translation>Externen Planer laden</translation>
    </message>
    <message>
        <source>Download main program update</source>
        <translation>Neues Programm laden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
</TS>
