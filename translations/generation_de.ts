<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DoorwayKeywords</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Das Schlüsselwort ist bereits vorhanden.</translation>
    </message>
</context>
<context>
    <name>GenerationError</name>
    <message>
        <source>No templates. Cannot generate doorway pages.</source>
        <translation>Keine Vorlagen vorhanden. Doorway-Seiten können nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot read the template %1.</source>
        <translation>Die Vorlage %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot write the file %1.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot open the report template %1.</source>
        <translation>Die Berichtsvorlage %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot save the report charts.</source>
        <translation>Die Diagramme des Berichts können nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>TFormDoorWay</name>
    <message>
        <source>No templates. Cannot generate doorway pages.</source>
        <translation>Keine Vorlagen vorhanden. Doorway-Seiten können nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Directory does not exist. Check the &apos;Save to local directory&apos; field.</source>
        <translation>Das Verzeichnis existiert nicht. Prüfen Sie das Feld &apos;In lokalem Verzeichnis speichern&apos;.</translation>
    </message>
    <message>
        <source>Cannot create a temporary folder for the upload.</source>
        <translation>Für das Hochladen kann kein temporärer Ordner angelegt werden.</translation>
    </message>
</context>
<context>
    <name>TFormReportSender</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
</context>
<context>
    <name>TFormWizardDoorWay</name>
    <message>
        <source>Please fill in site title.</source>
        <translation>Bitte geben Sie den Titel der Website ein.</translation>
    </message>
    <message>
        <source>Please fill in at least one phrase.</source>
        <translation>Bitte geben Sie mindestens eine Phrase ein.</translation>
    </message>
    <message>
        <source>Please fill in at least one keyword.</source>
        <translation>Bitte geben Sie mindestens ein Schlüsselwort ein.</translation>
    </message>
    <message>
        <source>Please fill in URL(s).</source>
        <translation>Bitte geben Sie die URL(s) ein.</translation>
    </message>
    <message>
        <source>Directory does not exist. Check the &apos;Save to local directory&apos; field.</source>
        <translation>Das Verzeichnis existiert nicht. Prüfen Sie das Feld &apos;In lokalem Verzeichnis speichern&apos;.</translation>
    </message>
</context>
<context>
    <name>TFrameReport</name>
    <message>
        <source>The Reports folder is reserved for the program&apos;s needs.
<byte value="xd"/>You may not generate reports into it.
<byte value="xd"/>Use the YourReport folder.</source>
        <translation>Der Ordner Reports ist für das Programm reserviert.
<byte value="xd"/>Sie können dort keine Berichte erstellen.
<byte value="xd"/>Verwenden Sie den Ordner YourReport.</translation>
    </message>
    <message>
        <source>Choose Report.</source>
        <translation>Wählen Sie einen Bericht.</translation>
    </message>
    <message>
        <source>Choose report type.</source>
        <translation>Wählen Sie die Art des Berichts.</translation>
    </message>
    <message>
        <source>Directory does not exist. Create it?</source>
        <translation>Das Verzeichnis existiert nicht. Soll es angelegt werden?</translation>
    </message>
    <message>
        <source>Fill out field &apos;Send E-Mail reports to&apos;.</source>
        <translation>Füllen Sie das Feld &apos;E-Mail-Berichte senden an&apos; aus.</translation>
    </message>
    <message>
        <source>Incorrect E-mail address: &lt;%1&gt;</source>
        <translation>Ungültige E-Mail-Adresse: &lt;%1&gt;</translation>
    </message>
    <message>
        <source>File : &apos;%1&apos; does not exist.</source>
        <translation>Die Datei &apos;%1&apos; existiert nicht.</translation>
    </message>
    <message>
        <source>SMTP port not given. See System options.</source>
        <translation>Kein SMTP-Port angegeben. Siehe Systemoptionen.</translation>
    </message>
    <message>
        <source>Problem sending email! Please enter your SMTP settings</source>
        <translation>Problem beim Senden der E-Mail! Bitte geben Sie Ihre SMTP-Einstellungen ein</translation>
    </message>
</context>
</TS>
