<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TFormWizardMTU</name>
    <message>
        <source>Please indicate the HTML file.</source>
        <translation>Bitte geben Sie die HTML-Datei an.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Please fill in at least one keyword.</source>
        <translation>Bitte geben Sie mindestens ein Keyword ein.</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Doppeltes Keyword.</translation>
    </message>
</context>
<context>
    <name>TfmAnalizMain</name>
    <message>
        <source>Please enter path to analyzed file.</source>
        <translation>Bitte geben Sie den Pfad der zu analysierenden Datei ein.</translation>
    </message>
    <message>
        <source>Incorrect URL.</source>
        <translation>Ungültige URL.</translation>
    </message>
    <message>
        <source>Incorrect path for analyzed file.</source>
        <translation>Ungültiger Pfad der zu analysierenden Datei.</translation>
    </message>
    <message>
        <source>Incorrect path for compared file.</source>
        <translation>Ungültiger Pfad der Vergleichsdatei.</translation>
    </message>
    <message>
        <source>The stop word list %1 could not be read; stop words are counted too.</source>
        <translation>Die Stoppwortliste %1 konnte nicht gelesen werden; Stoppwörter werden mitgezählt.</translation>
    </message>
</context>
<context>
    <name>TfmResults</name>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TfmWizardAnalizer</name>
    <message>
        <source>Please fill URL.</source>
        <translation>Bitte geben Sie die URL ein.</translation>
    </message>
    <message>
        <source>Please fill local file.</source>
        <translation>Bitte geben Sie die lokale Datei an.</translation>
    </message>
</context>
<context>
    <name>TfrmExtact</name>
    <message>
        <source>Enter Site URL.</source>
        <translation>Geben Sie die URL der Website ein.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>TfrmMeta</name>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot create a temporary folder.</source>
        <translation>Es kann kein temporärer Ordner erstellt werden.</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Doppeltes Keyword.</translation>
    </message>
</context>
</TS>
