<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SpiderProject</name>
    <message>
        <source>Directory does not exist.</source>
        <translation>Das Verzeichnis existiert nicht.</translation>
    </message>
    <message>
        <source>Incorrect filename.</source>
        <translation>Ungültiger Dateiname.</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>You&apos;ll need to input how many links we should check for.
<byte value="xd"/>Example: entering 10 will return up to 10 URL&apos;s on your domain and add them to your submission list.</source>
        <translation>Geben Sie ein, wie viele Links geprüft werden sollen.
<byte value="xd"/>Beispiel: Bei 10 werden bis zu 10 URLs Ihrer Domain gefunden und Ihrer Eintragungsliste hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>TFormWizardSpider</name>
    <message>
        <source>Start URL cannot be empty.</source>
        <translation>Die Start-URL darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Basic URL cannot be empty.</source>
        <translation>Die Basis-URL darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Maximum links values cannot be empty.</source>
        <translation>Die maximale Anzahl der Links darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Spider level value cannot be empty.</source>
        <translation>Die Anzahl der Spider-Ebenen darf nicht leer sein.</translation>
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
        <source>The spider utility is used to gather a list all of the Web pages on your web site. The process of gathering all your URLs and preparing them for submission is known as &quot;spidering&quot; your site. By running this utility, you can quickly gather a complete URL list to submit.</source>
        <translation>Mit dem Spider erstellen Sie eine Liste aller Webseiten Ihrer Website. Das Sammeln aller URLs und ihre Vorbereitung für die Eintragung nennt man das &quot;Spidern&quot; Ihrer Website. Mit diesem Werkzeug erhalten Sie schnell eine vollständige Liste der URLs zum Eintragen.</translation>
    </message>
    <message>
        <source>From remote site</source>
        <translation>Von der Website im Internet</translation>
    </message>
    <message>
        <source>From local file </source>
        <translation>Aus einer lokalen Datei </translation>
    </message>
    <message>
        <source>Fill in the site URL<byte value="xd"/>
As a rule it should be the site`s main page</source>
        <translation>Geben Sie die URL der Website ein.<byte value="xd"/>
In der Regel ist das die Startseite der Website.</translation>
    </message>
    <message>
        <source>Fill in the path to the HTML page on the local disc and the basic URL in it</source>
        <translation>Geben Sie den Pfad zur HTML-Seite auf dem lokalen Datenträger und ihre Basis-URL ein</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Basis-URL</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>HTML files (*.htm *.html);;All files (*)</source>
        <translation>HTML-Dateien (*.htm *.html);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Indicate the needed extension of the pages in URL(s) in order to conduct the spidering process. If no extension is provided, the spider will work with URL(s)  which do not have the path to the file</source>
        <translation>Geben Sie die Endungen der Seiten in den URLs an, denen der Spider folgen soll. Ist keine Endung gewählt, arbeitet der Spider mit URLs, die keinen Pfad zu einer Datei enthalten</translation>
    </message>
    <message>
        <source>Indicate the spidering process properties</source>
        <translation>Legen Sie die Eigenschaften des Spider-Vorgangs fest</translation>
    </message>
    <message>
        <source>Maximum number of links</source>
        <translation>Höchstzahl der Links</translation>
    </message>
    <message>
        <source>Maximum depth of site overview</source>
        <translation>Maximale Suchtiefe in der Website</translation>
    </message>
    <message>
        <source>Check to include foreign references for spidering</source>
        <translation>Auch Links auf fremde Websites verfolgen</translation>
    </message>
    <message>
        <source>To start spidering immediately, tick the <byte value="xd"/>
appropriate place and press the FINISH button.</source>
        <translation>Um den Spider sofort zu starten, setzen Sie das <byte value="xd"/>
Häkchen und klicken Sie auf FERTIG STELLEN.</translation>
    </message>
    <message>
        <source>Start Spider</source>
        <translation>Spider starten</translation>
    </message>
    <message>
        <source>Wizard: Spider.  Step %1 of 5</source>
        <translation>Assistent: Spider.  Schritt %1 von 5</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
</context>
<context>
    <name>TFrameSpiderSubmiter</name>
    <message>
        <source>Base URL can&apos;t be empty.</source>
        <translation>Die Basis-URL darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Start URL can&apos;t be empty.</source>
        <translation>Die Start-URL darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Maximum links values can&apos;t be empty.</source>
        <translation>Die maximale Anzahl der Links darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Spider level value can&apos;t be empty.</source>
        <translation>Die Anzahl der Spider-Ebenen darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Spidering complete.</source>
        <translation>Der Spider-Durchlauf ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Spider settings</source>
        <translation>Spider-Einstellungen</translation>
    </message>
    <message>
        <source>Start URL</source>
        <translation>Start-URL</translation>
    </message>
    <message>
        <source>Use local</source>
        <translation>Lokale Kopie</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Basis-URL</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Use foreign links</source>
        <translation>Fremde Links verfolgen</translation>
    </message>
    <message>
        <source>Maximum Links</source>
        <translation>Max. Links</translation>
    </message>
    <message>
        <source>Levels for spider</source>
        <translation>Spider-Ebenen</translation>
    </message>
    <message>
        <source>Extensions:</source>
        <translation>Endungen:</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle wählen</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Keine wählen</translation>
    </message>
    <message>
        <source>Add and Spider URL</source>
        <translation>URL hinzufügen und spidern</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Add URL manually</source>
        <translation>URL manuell hinzufügen</translation>
    </message>
    <message>
        <source>Delete URL(s)</source>
        <translation>URL(s) löschen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Spider Wizard</source>
        <translation>Spider-Assistent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Start Submitting</source>
        <translation>Eintragung beginnen</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>URLs (Pages found: %1)</source>
        <translation>URLs (gefundene Seiten: %1)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>HTML files (*.htm *.html);;All files (*)</source>
        <translation>HTML-Dateien (*.htm *.html);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Errors. Request done!</source>
        <translation>Fehler. Vorgang beendet!</translation>
    </message>
    <message>
        <source>Request done!</source>
        <translation>Vorgang beendet!</translation>
    </message>
    <message>
        <source>Terminated.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>TSpiderThread</name>
    <message>
        <source>URL with error: %1</source>
        <translation>Fehlerhafte URL: %1</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Wird verarbeitet...</translation>
    </message>
    <message>
        <source>Can&apos;t get %1 ! Will be skipped!</source>
        <translation>%1 kann nicht abgerufen werden und wird übersprungen!</translation>
    </message>
    <message>
        <source>An error occured while connecting server%1</source>
        <extracomment>%1 is the failure&apos;s own (English) text, glued to the sentence.</extracomment>
        <translation>Fehler beim Verbinden mit dem Server%1</translation>
    </message>
    <message>
        <source>An error occured while connecting server</source>
        <translation>Fehler beim Verbinden mit dem Server</translation>
    </message>
    <message>
        <source>Processing host %1</source>
        <translation>Host wird verarbeitet: %1</translation>
    </message>
    <message>
        <source>Resolving host</source>
        <translation>Host wird aufgelöst</translation>
    </message>
    <message>
        <source>Connecting host</source>
        <translation>Verbindung zum Host wird hergestellt</translation>
    </message>
    <message>
        <source>Host connected</source>
        <translation>Mit dem Host verbunden</translation>
    </message>
    <message>
        <source>Retrieving data</source>
        <translation>Daten werden empfangen</translation>
    </message>
    <message>
        <source>Processing page</source>
        <translation>Seite wird verarbeitet</translation>
    </message>
</context>
</TS>
