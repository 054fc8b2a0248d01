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
        <source>Can&apos;t run wizard.</source>
        <translation>Der Assistent kann nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Project name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Cannot create project directory &quot;%1&quot;.</source>
        <translation>Das Projektverzeichnis &quot;%1&quot; kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot create project database.</source>
        <translation>Die Projektdatenbank kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Error! Can&apos;t load project</source>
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
        <source>Cann&apos;t rename project directory.</source>
        <translation>Das Projektverzeichnis kann nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>ResultListExport</name>
    <message>
        <source>Can&apos;t write file %1</source>
        <translation>Die Datei %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SearchEnginesPage</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Dieses Schlüsselwort ist bereits vorhanden.</translation>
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
        <source>Project with name &apos;%1&apos; already exists.</source>
        <translation>Ein Projekt mit dem Namen &apos;%1&apos; ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Incorect project name: &apos;%1&apos;.</source>
        <translation>Ungültiger Projektname: &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>No exact correspondence has been found for the &quot;%1&quot; category.</source>
        <translation>Für die Kategorie &quot;%1&quot; wurde keine genaue Entsprechung gefunden.</translation>
    </message>
    <message>
        <source>If you want to manually choose the  corresponding category, press the &quot;Yes&quot; button.</source>
        <translation>Wenn Sie die passende Kategorie selbst auswählen möchten, klicken Sie auf &quot;Ja&quot;.</translation>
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
        <source>Delete project &apos;%1&apos; ?</source>
        <translation>Projekt &apos;%1&apos; löschen?</translation>
    </message>
    <message>
        <source>Delete current project ?</source>
        <translation>Aktuelles Projekt löschen?</translation>
    </message>
</context>
<context>
    <name>TFormNewProject</name>
    <message>
        <source>Project name &apos;default&apos; not allowed.</source>
        <translation>Der Projektname &apos;default&apos; ist nicht zulässig.</translation>
    </message>
    <message>
        <source>Project with name &apos;%1&apos; aready exist.</source>
        <translation>Ein Projekt mit dem Namen &apos;%1&apos; ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Incorect project name.</source>
        <translation>Ungültiger Projektname.</translation>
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
</context>
<context>
    <name>TfrmSystem</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
</context>
</TS>
