<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DoorwayKeywords</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Doppeltes Keyword.</translation>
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
    <message>
        <source>Cannot read the site audit %1.</source>
        <translation>Die Website-Prüfung %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>LargeReport</name>
    <message>
        <source>Create E-Mail Report</source>
        <translation>E-Mail-Bericht erstellen</translation>
    </message>
    <message>
        <source>Create Text Report</source>
        <translation>Textbericht erstellen</translation>
    </message>
    <message>
        <source>Create HTML Report</source>
        <translation>HTML-Bericht erstellen</translation>
    </message>
    <message>
        <source>Create Text Only Report</source>
        <translation>Nur Textbericht erstellen</translation>
    </message>
    <message>
        <source>Skip HTML Report</source>
        <translation>HTML-Bericht überspringen</translation>
    </message>
    <message>
        <source>Skip E-Mail Report</source>
        <translation>E-Mail-Bericht überspringen</translation>
    </message>
    <message>
        <source>Skip Text Report</source>
        <translation>Textbericht überspringen</translation>
    </message>
    <message>
        <source>You are about to generate a large report that contains a substantial amount of data. Generating a report of this size will take several minutes to compile, and requires as much free RAM and system resources as possible. If you do not have adequate resources, the report generation could fail. We recommend closing any other open programs at this time, or viewing a &quot;Text Only&quot; report, which requires less resources.</source>
        <translation>Sie sind dabei, einen großen Bericht mit einer erheblichen Datenmenge zu erstellen. Die Erstellung eines Berichts dieser Größe dauert mehrere Minuten und benötigt möglichst viel freien Arbeitsspeicher und Systemressourcen. Wenn nicht genügend Ressourcen vorhanden sind, kann die Erstellung des Berichts fehlschlagen. Wir empfehlen, jetzt alle anderen geöffneten Programme zu schließen oder einen „Nur Text“-Bericht anzuzeigen, der weniger Ressourcen benötigt.</translation>
    </message>
    <message>
        <source>You are about to generate a large report that contains a substantial amount of data. Generating a report of this size will take several minutes to compile, and requires as much free RAM and system resources as possible. If you do not have adequate resources, the report generation could fail. We recommend closing any other open programs at this time.</source>
        <translation>Sie sind dabei, einen großen Bericht mit einer erheblichen Datenmenge zu erstellen. Die Erstellung eines Berichts dieser Größe dauert mehrere Minuten und benötigt möglichst viel freien Arbeitsspeicher und Systemressourcen. Wenn nicht genügend Ressourcen vorhanden sind, kann die Erstellung des Berichts fehlschlagen. Wir empfehlen, jetzt alle anderen geöffneten Programme zu schließen.</translation>
    </message>
    <message>
        <source>Cancel Report</source>
        <translation>Bericht abbrechen</translation>
    </message>
</context>
<context>
    <name>ReportKind</name>
    <message>
        <source>Full Report</source>
        <translation>Vollständiger Bericht</translation>
    </message>
    <message>
        <source>This report details complete information for this project, including;<byte value="xd"/>
Project data, ranking report, submission report, and engine listings.</source>
        <translation>Dieser Bericht enthält alle Informationen zu diesem Projekt, darunter:<byte value="xd"/>
Projektdaten, Ranking-Bericht, Eintragungsbericht und Suchmaschinenliste.</translation>
    </message>
    <message>
        <source>Last Submission Report</source>
        <translation>Bericht der letzten Eintragung</translation>
    </message>
    <message>
        <source>The report includes the complete information on the last submission results of the current project.</source>
        <translation>Der Bericht enthält alle Informationen zu den Ergebnissen der letzten Eintragung des aktuellen Projekts.</translation>
    </message>
    <message>
        <source>Ranking Report</source>
        <translation>Ranking-Bericht</translation>
    </message>
    <message>
        <source>The report contains the full information on the ranking results of the selected project.</source>
        <translation>Der Bericht enthält alle Informationen zu den Ranking-Ergebnissen des gewählten Projekts.</translation>
    </message>
    <message>
        <source>Project Data Report</source>
        <translation>Bericht der Projektdaten</translation>
    </message>
    <message>
        <source>This report contains the Project Settings data. It does not contain any information on submission or ranking.</source>
        <translation>Dieser Bericht enthält die Daten der Projekteinstellungen. Er enthält keine Informationen zu Eintragung oder Ranking.</translation>
    </message>
    <message>
        <source>Promotional Resources</source>
        <translation>Promotion-Ressourcen</translation>
    </message>
    <message>
        <source>The report contains the list of available search engines with their short description.</source>
        <translation>Der Bericht enthält die Liste der verfügbaren Suchmaschinen mit einer Kurzbeschreibung.</translation>
    </message>
</context>
<context>
    <name>TFormChooseDWProject</name>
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
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Large icons</source>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Small icons</source>
        <translation>Kleine Symbole</translation>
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
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <message>
        <source>Site</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Keywords and phrases</source>
        <translation>Keywords und Phrasen</translation>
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
        <source>One key phrase per line</source>
        <translation>Eine Schlüsselphrase pro Zeile</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Keywords:</translation>
    </message>
    <message>
        <source>Key phrases:</source>
        <translation>Schlüsselphrasen:</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Adressen</translation>
    </message>
    <message>
        <source>Text before site URL:</source>
        <translation>Text vor der Website-URL:</translation>
    </message>
    <message>
        <source>Site URL:</source>
        <translation>Website-URL:</translation>
    </message>
    <message>
        <source>Doorway pages URL:</source>
        <translation>URL der Doorway-Seiten:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>To local directory</source>
        <translation>In lokales Verzeichnis</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Add generated pages to the submission URLs</source>
        <translation>Erstellte Seiten zu den Eintragungs-URLs hinzufügen</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Populate from projects</source>
        <translation>Aus Projekt übernehmen</translation>
    </message>
    <message>
        <source>Doorway pages count:</source>
        <translation>Anzahl der Doorway-Seiten:</translation>
    </message>
    <message>
        <source>Save to local directory:</source>
        <translation>In lokalem Verzeichnis speichern:</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Generating Doorway Page(s)</source>
        <translation>Doorway-Seite(n) werden erstellt</translation>
    </message>
    <message>
        <source>%1 DoorWay Pages have generated</source>
        <translation>%1 Doorway-Seiten wurden erstellt</translation>
    </message>
</context>
<context>
    <name>TFormGenerationProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFormReportSender</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Enter the &quot;From&quot;: address for the e-mail report</source>
        <translation>Geben Sie die Absenderadresse („Von“) für den E-Mail-Bericht ein</translation>
    </message>
    <message>
        <source>Enter the &quot;From&quot;: name for the e-mail report</source>
        <translation>Geben Sie den Absendernamen („Von“) für den E-Mail-Bericht ein</translation>
    </message>
</context>
<context>
    <name>TFormReportWarning</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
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
        <translation>Bitte geben Sie mindestens ein Keyword ein.</translation>
    </message>
    <message>
        <source>Please fill in URL(s).</source>
        <translation>Bitte geben Sie die URL(s) ein.</translation>
    </message>
    <message>
        <source>Directory does not exist. Check the &apos;Save to local directory&apos; field.</source>
        <translation>Das Verzeichnis existiert nicht. Prüfen Sie das Feld &apos;In lokalem Verzeichnis speichern&apos;.</translation>
    </message>
    <message>
        <source>Site title:</source>
        <translation>Titel der Website:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Who the pages are about</source>
        <translation>Wer hinter den Seiten steht</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Key phrases (one per line):</source>
        <translation>Schlüsselphrasen (eine pro Zeile):</translation>
    </message>
    <message>
        <source>What the pages say</source>
        <translation>Was die Seiten aussagen</translation>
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
        <source>Keywords the pages are built around</source>
        <translation>Keywords, um die die Seiten aufgebaut sind</translation>
    </message>
    <message>
        <source>Text before site URL:</source>
        <translation>Text vor der Website-URL:</translation>
    </message>
    <message>
        <source>Site URL:</source>
        <translation>Website-URL:</translation>
    </message>
    <message>
        <source>Doorway pages URL:</source>
        <translation>URL der Doorway-Seiten:</translation>
    </message>
    <message>
        <source>Where the pages point and where they will live</source>
        <translation>Wohin die Seiten verweisen und wo sie liegen werden</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>To local directory</source>
        <translation>In lokales Verzeichnis</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Add generated pages to the submission URLs</source>
        <translation>Erstellte Seiten zu den Eintragungs-URLs hinzufügen</translation>
    </message>
    <message>
        <source>Doorway pages count:</source>
        <translation>Anzahl der Doorway-Seiten:</translation>
    </message>
    <message>
        <source>Save to local directory:</source>
        <translation>In lokalem Verzeichnis speichern:</translation>
    </message>
    <message>
        <source>How many pages and where to put them</source>
        <translation>Anzahl der Seiten und Speicherort</translation>
    </message>
    <message>
        <source>Run Dooway Page Generator</source>
        <translation>Doorway-Seiten-Generator starten</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Fertig</translation>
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
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Wizard: DoorWay Pages Generator.  Step %1 of 6</source>
        <translation>Assistent: Doorway-Seiten-Generator.  Schritt %1 von 6</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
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
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Nur Text</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>One address per line</source>
        <translation>Eine Adresse pro Zeile</translation>
    </message>
    <message>
        <source>Send scheduler report email</source>
        <translation>Planer-Bericht per E-Mail senden</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>Available Reports</source>
        <translation>Verfügbare Berichte</translation>
    </message>
    <message>
        <source>Save reports to:</source>
        <translation>Berichte speichern in:</translation>
    </message>
    <message>
        <source>Personal info</source>
        <translation>Eigene Angaben</translation>
    </message>
    <message>
        <source>Company name:</source>
        <translation>Firmenname:</translation>
    </message>
    <message>
        <source>Home site URL:</source>
        <translation>Homepage-URL:</translation>
    </message>
    <message>
        <source>Logo (GIF or JPEG):</source>
        <translation>Logo (GIF oder JPEG):</translation>
    </message>
    <message>
        <source>Clients info</source>
        <translation>Kundenangaben</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Bundesland:</translation>
    </message>
    <message>
        <source>Zip:</source>
        <translation>PLZ:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Send E-Mail reports to</source>
        <translation>E-Mail-Berichte senden an</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Pictures (*.gif *.jpg *.jpeg)</source>
        <translation>Bilder (*.gif *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Generating Report(s)</source>
        <translation>Bericht(e) werden erstellt</translation>
    </message>
    <message>
        <source>Generating Text Report</source>
        <translation>Textbericht wird erstellt</translation>
    </message>
    <message>
        <source>Generating Email Report</source>
        <translation>E-Mail-Bericht wird erstellt</translation>
    </message>
    <message>
        <source>Sending Email Report</source>
        <translation>E-Mail-Bericht wird gesendet</translation>
    </message>
    <message>
        <source>Generating HTML Report</source>
        <translation>HTML-Bericht wird erstellt</translation>
    </message>
    <message>
        <source>Report(s) have generated</source>
        <translation>Bericht(e) wurden erstellt</translation>
    </message>
</context>
<context>
    <name>TpnDoorway</name>
    <message>
        <source>Generate</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Launching the wizard will take you step-by-step <byte value="xd"/>
through making doorway pages</source>
        <translation>Der Assistent führt Sie Schritt für Schritt <byte value="xd"/>
durch die Erstellung von Doorway-Seiten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
</TS>
