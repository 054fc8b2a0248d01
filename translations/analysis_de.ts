<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ProjectChooser</name>
    <message>
        <source>Choose project</source>
        <translation>Projekt auswählen</translation>
    </message>
</context>
<context>
    <name>TAnalyzerPage</name>
    <message>
        <source>Density Analyzer</source>
        <translation>Dichteanalyse</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
</context>
<context>
    <name>TFormMetaUploader</name>
    <message>
        <source>FTP Uploader</source>
        <translation>FTP-Upload</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>Passiv</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Error list</source>
        <translation>Fehlerliste</translation>
    </message>
    <message>
        <source>No active connection</source>
        <translation>Keine aktive Verbindung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Populate From Projects</source>
        <translation>Aus Projekten übernehmen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Example: ftp.example.com</source>
        <translation>Beispiel: ftp.example.com</translation>
    </message>
    <message>
        <source>Example: /home/webdocs</source>
        <translation>Beispiel: /home/webdocs</translation>
    </message>
</context>
<context>
    <name>TFormWait</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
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
    <message>
        <source>Choose the HTML file whose meta tags you want to rewrite.</source>
        <translation>Wählen Sie die HTML-Datei, deren Meta-Tags Sie neu schreiben möchten.</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Fill Meta Tag Attributes with existing values</source>
        <translation>Meta-Tag-Attribute mit vorhandenen Werten füllen</translation>
    </message>
    <message>
        <source>Show me a preview of the revised page.</source>
        <translation>Eine Vorschau der geänderten Seite zeigen.</translation>
    </message>
    <message>
        <source>The HTML file as loaded.</source>
        <translation>Die HTML-Datei, wie sie geladen wurde.</translation>
    </message>
    <message>
        <source>Enter the keywords of the page, one at a time.</source>
        <translation>Geben Sie die Keywords der Seite einzeln ein.</translation>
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
        <source>Populate from Projects</source>
        <translation>Aus Projekten übernehmen</translation>
    </message>
    <message>
        <source>Enter the author and the description of the page.</source>
        <translation>Geben Sie den Autor und die Beschreibung der Seite ein.</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Insert robots Meta Tags</source>
        <translation>Robots-Meta-Tags einfügen</translation>
    </message>
    <message>
        <source>Preview the HTML after inserting meta tags</source>
        <translation>Vorschau des HTML-Codes nach dem Einfügen der Meta-Tags</translation>
    </message>
    <message>
        <source>The HTML file with the new meta tags.</source>
        <translation>Die HTML-Datei mit den neuen Meta-Tags.</translation>
    </message>
    <message>
        <source>What would you like to do with the revised page?</source>
        <translation>Was möchten Sie mit der geänderten Seite tun?</translation>
    </message>
    <message>
        <source>Only fill in the Meta Tag Utility fields</source>
        <translation>Nur die Felder des Meta-Tag-Werkzeugs füllen</translation>
    </message>
    <message>
        <source>Save them to my Hard Drive, I will upload them later.</source>
        <translation>Auf meiner Festplatte speichern, ich lade sie später hoch.</translation>
    </message>
    <message>
        <source>Upload them now to my web server.(recommended)</source>
        <translation>Jetzt auf meinen Webserver hochladen. (empfohlen)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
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
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Wizard: Meta Tag Utility.  Step %1 of %2</source>
        <translation>Assistent: Meta-Tag-Werkzeug.  Schritt %1 von %2</translation>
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
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Analyze:</source>
        <translation>Analysieren:</translation>
    </message>
    <message>
        <source>Compare with:</source>
        <translation>Vergleichen mit:</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>Show top </source>
        <translation>Die ersten </translation>
    </message>
    <message>
        <source>keywords </source>
        <translation>Keywords zeigen </translation>
    </message>
    <message>
        <source>Page title</source>
        <translation>Seitentitel</translation>
    </message>
    <message>
        <source>Meta keywords</source>
        <translation>Meta-Keywords</translation>
    </message>
    <message>
        <source>Meta description</source>
        <translation>Meta-Beschreibung</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Seiteninhalt</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Count only words that occur more than once</source>
        <translation>Nur Wörter zählen, die mehr als einmal vorkommen</translation>
    </message>
    <message>
        <source>Analyze only single word phrases</source>
        <translation>Nur einzelne Wörter analysieren</translation>
    </message>
    <message>
        <source>Allow the hyphen (-) character to join words</source>
        <translation>Bindestrich (-) darf Wörter verbinden</translation>
    </message>
    <message>
        <source>Allow the underscore (_) character to join words</source>
        <translation>Unterstrich (_) darf Wörter verbinden</translation>
    </message>
    <message>
        <source>Allow the slash (/) character to join words</source>
        <translation>Schrägstrich (/) darf Wörter verbinden</translation>
    </message>
    <message>
        <source>Ignore numeric words</source>
        <translation>Zahlen ignorieren</translation>
    </message>
    <message>
        <source>Ignore words with embedded numbers</source>
        <translation>Wörter mit Ziffern ignorieren</translation>
    </message>
    <message>
        <source>Use our default stop word list</source>
        <translation>Mitgelieferte Stoppwortliste verwenden</translation>
    </message>
    <message>
        <source>Ignore words of </source>
        <translation>Wörter mit </translation>
    </message>
    <message>
        <source>characters in length or less.</source>
        <translation>oder weniger Zeichen ignorieren.</translation>
    </message>
    <message>
        <source>Listed words</source>
        <translation>Aufgeführte Wörter</translation>
    </message>
    <message>
        <source>Ignore listed words</source>
        <translation>Aufgeführte Wörter ignorieren</translation>
    </message>
    <message>
        <source>Include only listed words</source>
        <translation>Nur aufgeführte Wörter zählen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Analyzer is working.<byte value="xd"/>
Please wait.</source>
        <translation>Die Analyse läuft.<byte value="xd"/>
Bitte warten Sie.</translation>
    </message>
</context>
<context>
    <name>TfmResults</name>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Total Words: </source>
        <translation>Wörter gesamt: </translation>
    </message>
    <message>
        <source>2 Word Phrases: </source>
        <translation>Phrasen aus 2 Wörtern: </translation>
    </message>
    <message>
        <source>3 Word Phrases: </source>
        <translation>Phrasen aus 3 Wörtern: </translation>
    </message>
    <message>
        <source>Save Results</source>
        <translation>Ergebnisse speichern</translation>
    </message>
    <message>
        <source>Report for %1</source>
        <translation>Bericht für %1</translation>
    </message>
    <message>
        <source>%1%2 Occurrences : %3</source>
        <translation>%1%2 Vorkommen: %3</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anz.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Filtered Page Entities</source>
        <translation>Gefilterte Seitenelemente</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>MetaKeywords</source>
        <translation>Meta-Keywords</translation>
    </message>
    <message>
        <source>MetaDescription</source>
        <translation>Meta-Beschreibung</translation>
    </message>
    <message>
        <source>[First page] - %1</source>
        <translation>[Erste Seite] - %1</translation>
    </message>
    <message>
        <source>[Second page] - %1</source>
        <translation>[Zweite Seite] - %1</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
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
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Local File</source>
        <translation>Lokale Datei</translation>
    </message>
    <message>
        <source>Analyze a page by:</source>
        <translation>Seite analysieren per:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Local file:</source>
        <translation>Lokale Datei:</translation>
    </message>
    <message>
        <source>Compare with (optional):</source>
        <translation>Vergleichen mit (optional):</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Run Density Analyzer</source>
        <translation>Dichteanalyse starten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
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
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Wizard: Density analyzer - Step %1 of 5</source>
        <translation>Assistent: Dichteanalyse - Schritt %1 von 5</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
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
    <message>
        <source>Extract Settings</source>
        <translation>Einstellungen auslesen</translation>
    </message>
    <message>
        <source>Extract from:</source>
        <translation>Auslesen aus:</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Local File</source>
        <translation>Lokale Datei</translation>
    </message>
    <message>
        <source>Browse files list</source>
        <translation>Dateien durchsuchen</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Auslesen</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Terminate process</source>
        <translation>Vorgang abbrechen</translation>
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
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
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
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>HTML (*.html *.htm);;All (*)</source>
        <translation>HTML (*.html *.htm);;Alle (*)</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Wird ausgelesen</translation>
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
    <message>
        <source>Load original HTML file</source>
        <translation>Original-HTML-Datei laden</translation>
    </message>
    <message>
        <source>Fill Meta Tag Attributes with existing values</source>
        <translation>Meta-Tag-Attribute mit vorhandenen Werten füllen</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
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
        <source>Populate from Projects</source>
        <translation>Aus Projekten übernehmen</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Insert robots Meta Tags</source>
        <translation>Robots-Meta-Tags einfügen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP-Upload</translation>
    </message>
    <message>
        <source>Original HTML</source>
        <translation>Original-HTML</translation>
    </message>
    <message>
        <source>Modified HTML</source>
        <translation>Geändertes HTML</translation>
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
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>HTM files (*.htm);;All files (*)</source>
        <translation>HTM-Dateien (*.htm);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>TpnAnalyzer</name>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>Start analysis</source>
        <translation>Analyse starten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>TpnMetaTag</name>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Insert Meta
Tag</source>
        <translation>Meta-Tags
einfügen</translation>
    </message>
    <message>
        <source>Start Meta tag Utility</source>
        <translation>Meta-Tag-Werkzeug starten</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP-Upload</translation>
    </message>
    <message>
        <source>FTP upload modified file </source>
        <translation>Geänderte Datei per FTP hochladen </translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
</TS>
