<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Data</name>
    <message>
        <source>If you need help with this, click on YES.</source>
        <translation>Wenn Sie dazu Hilfe benötigen, klicken Sie auf JA.</translation>
    </message>
    <message>
        <source>System resources too low!  Please close other applications.</source>
        <translation>Zu wenig Systemressourcen!  Bitte schließen Sie andere Anwendungen.</translation>
    </message>
    <message>
        <source>Can't run wizard.</source>
        <translation>Der Assistent kann nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>LinkagePage</name>
    <message>
        <source>&amp;Web site URL:</source>
        <translation>&amp;Website-URL:</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is Link popularity?&lt;/b&gt;&lt;br&gt;The number of pages a search engine knows that link to your site (or mention its address). Engines count links among the signs of a site's standing, so more of them tends to mean better positions.</source>
        <translation>&lt;b&gt;Was ist Linkpopularität?&lt;/b&gt;&lt;br&gt;Die Zahl der Seiten, die eine Suchmaschine kennt und die auf Ihre Website verweisen (oder ihre Adresse nennen). Suchmaschinen werten Links als Zeichen für das Ansehen einer Website, daher bedeuten mehr Links meist bessere Positionen.</translation>
    </message>
    <message>
        <source>Select search engine to query:</source>
        <translation>Abzufragende Suchmaschine auswählen:</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Suchmaschine</translation>
    </message>
    <message>
        <source>Query address</source>
        <translation>Abfrageadresse</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>Spider your domain</source>
        <translation>Ihre Domain untersuchen</translation>
    </message>
    <message>
        <source>Mark all items</source>
        <translation>Alle Einträge markieren</translation>
    </message>
    <message>
        <source>Clear all marked items</source>
        <translation>Alle Markierungen entfernen</translation>
    </message>
</context>
<context>
    <name>ManualSubmitPage</name>
    <message>
        <source>Go to Main Page</source>
        <translation>Zur Hauptseite</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Project name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Cannot create project directory "%1".</source>
        <translation>Das Projektverzeichnis "%1" kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot create project database.</source>
        <translation>Die Projektdatenbank kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Error! Can't load project</source>
        <translation>Fehler! Das Projekt kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>Please save this project prior to opening a new one</source>
        <translation>Bitte speichern Sie dieses Projekt, bevor Sie ein neues öffnen</translation>
    </message>
    <message>
        <source>Please save this project prior to closing this program</source>
        <translation>Bitte speichern Sie dieses Projekt, bevor Sie das Programm schließen</translation>
    </message>
    <message>
        <source>save project as</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>Incorrect project name. Save project ?</source>
        <translation>Ungültiger Projektname. Projekt speichern?</translation>
    </message>
    <message>
        <source>Incorect project name.</source>
        <translation>Ungültiger Projektname.</translation>
    </message>
    <message>
        <source>Cann't rename project directory.</source>
        <translation>Das Projektverzeichnis kann nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>ResultListExport</name>
    <message>
        <source>Can't write file %1</source>
        <translation>Die Datei %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Nach Excel exportieren</translation>
    </message>
</context>
<context>
    <name>SearchEnginesPage</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Dieses Schlüsselwort ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>&amp;Keyword:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Add keyword</source>
        <translation>Keyword hinzufügen</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Suchmaschine</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Engines</source>
        <translation>Suchmaschinen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
</context>
<context>
    <name>SessionImport</name>
    <message>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Error. Invalid project format.</source>
        <translation>Fehler. Ungültiges Projektformat.</translation>
    </message>
    <message>
        <source>Project with name '%1' already exists.</source>
        <translation>Ein Projekt mit dem Namen '%1' ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Incorect project name: '%1'.</source>
        <translation>Ungültiger Projektname: '%1'.</translation>
    </message>
    <message>
        <source>No exact correspondence has been found for the "%1" category.</source>
        <translation>Für die Kategorie "%1" wurde keine genaue Entsprechung gefunden.</translation>
    </message>
    <message>
        <source>If you want to manually choose the  corresponding category, press the "Yes" button.</source>
        <translation>Wenn Sie die passende Kategorie selbst auswählen möchten, klicken Sie auf "Ja".</translation>
    </message>
    <message>
        <source>Otherwise the first category in the list will be chosen.</source>
        <translation>Andernfalls wird die erste Kategorie der Liste gewählt.</translation>
    </message>
</context>
<context>
    <name>SupportMessage</name>
    <message>
        <source>The message could not be sent to %1 (%2).</source>
        <translation>Die Nachricht konnte nicht an %1 gesendet werden (%2).</translation>
    </message>
    <message>
        <source>The support script at %1 refused the message (status %2).</source>
        <translation>Das Support-Skript unter %1 hat die Nachricht abgelehnt (Status %2).</translation>
    </message>
</context>
<context>
    <name>TFormChoose</name>
    <message>
        <source>Incorect project name.</source>
        <translation>Ungültiger Projektname.</translation>
    </message>
    <message>
        <source>Delete project '%1' ?</source>
        <translation>Projekt '%1' löschen?</translation>
    </message>
    <message>
        <source>Delete current project ?</source>
        <translation>Aktuelles Projekt löschen?</translation>
    </message>
    <message>
        <source>Choose project</source>
        <translation>Projekt auswählen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Last Submit</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFormNewProject</name>
    <message>
        <source>Project name 'default' not allowed.</source>
        <translation>Der Projektname 'default' ist nicht zulässig.</translation>
    </message>
    <message>
        <source>Project with name '%1' aready exist.</source>
        <translation>Ein Projekt mit dem Namen '%1' ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Incorect project name.</source>
        <translation>Ungültiger Projektname.</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Project &amp;name</source>
        <translation>Projekt&amp;name</translation>
    </message>
    <message>
        <source>Project &amp;description</source>
        <translation>Projekt&amp;beschreibung</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>TFormPrepereCategory</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
</context>
<context>
    <name>TFormSupport</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Please, enter your name</source>
        <translation>Bitte geben Sie Ihren Namen ein</translation>
    </message>
    <message>
        <source>The form keeps your message; you can try again later.</source>
        <translation>Das Formular behält Ihre Nachricht; Sie können es später erneut versuchen.</translation>
    </message>
    <message>
        <source>Your message has been sent to support,</source>
        <translation>Ihre Nachricht wurde an den Support gesendet.</translation>
    </message>
    <message>
        <source>Please allow 24 hours for a reply</source>
        <translation>Bitte rechnen Sie mit bis zu 24 Stunden bis zur Antwort</translation>
    </message>
    <message>
        <source>Support form</source>
        <translation>Supportformular</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>Your e-mail</source>
        <translation>Ihre E-Mail</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Read Help File? </source>
        <translation>Hilfe gelesen? </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Submit sends this form to %1</source>
        <translation>„Absenden“ schickt dieses Formular an %1</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Absenden</translation>
    </message>
    <message>
        <source>Online Support form</source>
        <translation>Online-Supportformular</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFormTips</name>
    <message>
        <source>Tips &amp; News</source>
        <translation>Tipps &amp; Neuigkeiten</translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation>Wussten Sie schon...</translation>
    </message>
    <message>
        <source>Prior Tip</source>
        <translation>Vorheriger Tipp</translation>
    </message>
    <message>
        <source>Next Tip</source>
        <translation>Nächster Tipp</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>More news</source>
        <translation>Weitere Neuigkeiten</translation>
    </message>
    <message>
        <source>Run Tips on program start</source>
        <translation>Tipps beim Programmstart zeigen</translation>
    </message>
    <message>
        <source>Run News on program start</source>
        <translation>Neuigkeiten beim Programmstart zeigen</translation>
    </message>
    <message>
        <source>Getting news...</source>
        <translation>Neuigkeiten werden abgerufen...</translation>
    </message>
    <message>
        <source>Getting news... (Press ESC to bypass getting the News)</source>
        <translation>Neuigkeiten werden abgerufen... (ESC überspringt die Neuigkeiten)</translation>
    </message>
</context>
<context>
    <name>TFrameProjectSetting</name>
    <message>
        <source>MEMO Error</source>
        <translation>MEMO-Fehler</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Dieses Schlüsselwort ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Incorrect Email address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Incorrect Junk email address</source>
        <translation>Ungültige Junk-E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Extract Settings</source>
        <translation>Einstellungen auslesen</translation>
    </message>
    <message>
        <source>Site URL</source>
        <translation>Website-URL</translation>
    </message>
    <message>
        <source>Website title</source>
        <translation>Website-Titel</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Junk email</source>
        <translation>Wegwerf-E-Mail</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Project Default Category</source>
        <translation>Standardkategorie des Projekts</translation>
    </message>
    <message>
        <source>FTP Settings (leave blank if you do not know)</source>
        <translation>FTP-Einstellungen (leer lassen, falls unbekannt)</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>FTP port</source>
        <translation>FTP-Port</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Preparing categories</source>
        <translation>Kategorien werden vorbereitet</translation>
    </message>
    <message>
        <source>Require TLS (the password never travels in clear)</source>
        <translation>TLS verlangen (das Passwort wird nie im Klartext gesendet)</translation>
    </message>
    <message>
        <source>SFTP (SSH) instead of FTP</source>
        <translation>SFTP (SSH) statt FTP</translation>
    </message>
    <message>
        <source>Upload file names in lower case</source>
        <translation>Dateinamen beim Hochladen kleinschreiben</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of the server's own certificate or host key</source>
        <translation>SHA-256-Fingerabdruck des eigenen Zertifikats oder Host-Schlüssels des Servers</translation>
    </message>
    <message>
        <source>Trusted fingerprint</source>
        <translation>Vertrauter Fingerabdruck</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Bestellen</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>Händler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfrmImportProject</name>
    <message>
        <source>You can only select session.zro</source>
        <translation>Sie können nur session.zro auswählen</translation>
    </message>
    <message>
        <source>Error. Invalid project format.</source>
        <translation>Fehler. Ungültiges Projektformat.</translation>
    </message>
    <message>
        <source>The imported projects could not be written to project.pdb; they are kept in memory and written with the next save.</source>
        <translation>Die importierten Projekte konnten nicht in project.pdb geschrieben werden; sie bleiben im Speicher und werden beim nächsten Speichern geschrieben.</translation>
    </message>
    <message>
        <source>Importing the project(s) completed!</source>
        <translation>Der Import der Projekte ist abgeschlossen!</translation>
    </message>
    <message>
        <source>Import previous sessions</source>
        <translation>Frühere Sitzungen importieren</translation>
    </message>
    <message>
        <source>Projects saved by an older version of the program are kept in a session file, "session.zro", with one ".zro" file per project beside it.

Browse: pick the session file yourself.
Locate: search a folder and every folder below it for session files.</source>
        <translation>Projekte einer älteren Programmversion liegen in einer Sitzungsdatei, "session.zro", daneben eine ".zro"-Datei je Projekt.

Durchsuchen: Sie wählen die Sitzungsdatei selbst aus.
Suchen: ein Ordner und alle Ordner darunter werden nach Sitzungsdateien durchsucht.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Locate</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Choose projects</source>
        <translation>Projekte auswählen</translation>
    </message>
    <message>
        <source>Project Name :</source>
        <translation>Projektname:</translation>
    </message>
    <message>
        <source>Start Search</source>
        <translation>Suche starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Start folder</source>
        <translation>Startordner</translation>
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
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Old session (session.zro)</source>
        <translation>Alte Sitzung (session.zro)</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
</context>
<context>
    <name>TfrmRenameCloseProject</name>
    <message>
        <source>Project name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmSystem</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>System options</source>
        <translation>Systemoptionen</translation>
    </message>
    <message>
        <source>Internet Settings</source>
        <translation>Interneteinstellungen</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Kabel</translation>
    </message>
    <message>
        <source>Fiber</source>
        <translation>Glasfaser</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Use proxy</source>
        <translation>Proxy verwenden</translation>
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
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>FTP Port </source>
        <translation>FTP-Port </translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Run dialer</source>
        <translation>Wählprogramm starten</translation>
    </message>
    <message>
        <source>Automatically select active connection</source>
        <translation>Aktive Verbindung automatisch wählen</translation>
    </message>
    <message>
        <source>Dial before scheduled runs</source>
        <translation>Vor geplanten Läufen einwählen</translation>
    </message>
    <message>
        <source>Synchronous dialing</source>
        <translation>Synchron einwählen</translation>
    </message>
    <message>
        <source>Transfer rate</source>
        <translation>Übertragungsrate</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Mail server</source>
        <translation>Mailserver</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Absender</translation>
    </message>
    <message>
        <source>From name</source>
        <translation>Absendername</translation>
    </message>
    <message>
        <source>Always show wizards</source>
        <translation>Assistenten immer anzeigen</translation>
    </message>
    <message>
        <source>Quick submit</source>
        <translation>Schnelles Eintragen</translation>
    </message>
    <message>
        <source>Run StartUp Wizard</source>
        <translation>Startassistent anzeigen</translation>
    </message>
    <message>
        <source>Run Tips on program start</source>
        <translation>Tipps beim Programmstart zeigen</translation>
    </message>
    <message>
        <source>Run News on program start</source>
        <translation>Neuigkeiten beim Programmstart zeigen</translation>
    </message>
    <message>
        <source>Don't ask to activate internal scheduler</source>
        <translation>Nicht fragen, ob der interne Planer aktiviert werden soll</translation>
    </message>
</context>
</TS>
