<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LinkageCheck</name>
    <message>
        <source>Engine did not answer</source>
        <translation>Suchmaschine hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Get Help Fast! </source>
        <translation>Schnell Hilfe holen! </translation>
    </message>
    <message>
        <source>You&apos;re getting there... </source>
        <translation>Sie kommen voran... </translation>
    </message>
    <message>
        <source>Not bad... </source>
        <translation>Nicht schlecht... </translation>
    </message>
    <message>
        <source>Nice job... </source>
        <translation>Gute Arbeit... </translation>
    </message>
    <message>
        <source>Wow!</source>
        <translation>Wow!</translation>
    </message>
    <message>
        <source>You Rule!</source>
        <translation>Spitze!</translation>
    </message>
    <message>
        <source>Getting results...</source>
        <translation>Ergebnisse werden abgerufen...</translation>
    </message>
</context>
<context>
    <name>TFormLinkageSt</name>
    <message>
        <source>Linkage result check</source>
        <translation>Ergebnis der Verlinkungsprüfung</translation>
    </message>
    <message>
        <source>Search Engine</source>
        <translation>Suchmaschine</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>What Do Your Results Mean?
* Get Help Fast! = Highly recommended to start trading links with webmasters
* You&apos;re getting there... = Keep submitting daily to FFA link sites and trading links your on your way
* Not bad... = A great start... keep adding links or start an affiliate program
* Nice job... = You&apos;ve done a masterful job at linking with other sites on the Net!</source>
        <translation>Was bedeuten Ihre Ergebnisse?
* Schnell Hilfe holen! = Beginnen Sie unbedingt, Links mit Webmastern zu tauschen
* Sie kommen voran... = Tragen Sie sich weiter täglich in FFA-Linkseiten ein und tauschen Sie Links, Sie sind auf dem richtigen Weg
* Nicht schlecht... = Ein guter Anfang... fügen Sie weitere Links hinzu oder starten Sie ein Partnerprogramm
* Gute Arbeit... = Sie haben sich meisterhaft mit anderen Websites im Netz verlinkt!</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Nach Excel exportieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFormPopul</name>
    <message>
        <source>Ranking complete</source>
        <translation>Ranking abgeschlossen</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Popularität</translation>
    </message>
    <message>
        <source>Engines</source>
        <translation>Suchmaschinen</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Ausstehend</translation>
    </message>
    <message>
        <source>Found</source>
        <translation>Gefunden</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Erfolglos</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Alle abbrechen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Popularity %1 Keywords(s) on %2 engine(s)</source>
        <translation>Popularität: %1 Keyword(s) bei %2 Suchmaschine(n)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFormPopulSt</name>
    <message>
        <source>Popularity result check</source>
        <translation>Ergebnis der Popularitätsprüfung</translation>
    </message>
    <message>
        <source>Search Engine</source>
        <translation>Suchmaschine</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Rank history of keyword:</source>
        <translation>Ranking-Verlauf des Keywords:</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Nach Excel exportieren</translation>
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
        <source>Keywords found</source>
        <translation>Keywords gefunden</translation>
    </message>
    <message>
        <source>Engine refused the query</source>
        <translation>Suchmaschine hat die Anfrage abgelehnt</translation>
    </message>
    <message>
        <source>Engine did not answer</source>
        <translation>Suchmaschine hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Site not found in top %1 records</source>
        <translation>Website nicht unter den ersten %1 Ergebnissen</translation>
    </message>
    <message>
        <source>Site not found (less %1 records)</source>
        <translation>Website nicht gefunden (weniger als %1 Ergebnisse)</translation>
    </message>
    <message>
        <source>Rank history: %1</source>
        <translation>Ranking-Verlauf: %1</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Durchlauf</translation>
    </message>
</context>
<context>
    <name>TFormWizardRank</name>
    <message>
        <source>Please indicate the site URL.</source>
        <translation>Bitte geben Sie die URL der Website an.</translation>
    </message>
    <message>
        <source>Please check at least one popularity engine.</source>
        <translation>Bitte markieren Sie mindestens eine Popularitäts-Suchmaschine.</translation>
    </message>
    <message>
        <source>Please check at least one keyword.</source>
        <translation>Bitte markieren Sie mindestens ein Keyword.</translation>
    </message>
    <message>
        <source>Site &amp;URL:</source>
        <translation>Website-&amp;URL:</translation>
    </message>
    <message>
        <source>Check if I&apos;m listed within the top</source>
        <translation>Nach meiner Website suchen in den ersten</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Keine markieren</translation>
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
        <source>Add Keywords from project settings</source>
        <translation>Keywords aus den Projekteinstellungen hinzufügen</translation>
    </message>
    <message>
        <source>Start Rank</source>
        <translation>Ranking starten</translation>
    </message>
    <message>
        <source>Press &quot;Finish&quot; to keep your choice.</source>
        <translation>Klicken Sie auf „Fertig stellen“, um Ihre Auswahl zu übernehmen.</translation>
    </message>
    <message>
        <source>Which site, and how deep should the engines be searched?</source>
        <translation>Welche Website, und wie tief sollen die Suchmaschinen durchsucht werden?</translation>
    </message>
    <message>
        <source>Check the search engines to ask.</source>
        <translation>Markieren Sie die abzufragenden Suchmaschinen.</translation>
    </message>
    <message>
        <source>Check the keywords to look up.</source>
        <translation>Markieren Sie die zu suchenden Keywords.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Fertig.</translation>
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
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Wizard: Ranking.  Step %1 of 4</source>
        <translation>Assistent: Ranking.  Schritt %1 von 4</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
</context>
<context>
    <name>TFrameRank</name>
    <message>
        <source>Sources</source>
        <translation>Quellen</translation>
    </message>
    <message>
        <source>Result pages of the search engines</source>
        <translation>Ergebnisseiten der Suchmaschinen</translation>
    </message>
    <message>
        <source>%1 (not set up)</source>
        <translation>%1 (nicht eingerichtet)</translation>
    </message>
    <message>
        <source>If you select all engines it could take 5-15 minutes or more to
<byte value="xd"/>process this data depending on your internet connection speed.
<byte value="xd"/>We recommend selecting 2-3 engines at a time.
<byte value="xd"/>Are you sure you want to select ALL engines?</source>
        <translation>Wenn Sie alle Suchmaschinen auswählen, kann die Verarbeitung je nach
<byte value="xd"/>Geschwindigkeit Ihrer Internetverbindung 5-15 Minuten oder länger dauern.
<byte value="xd"/>Wir empfehlen, jeweils 2-3 Suchmaschinen auszuwählen.
<byte value="xd"/>Möchten Sie wirklich ALLE Suchmaschinen auswählen?</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Doppeltes Keyword.</translation>
    </message>
    <message>
        <source>You must enter site URL before ranking.</source>
        <translation>Sie müssen vor dem Ranking die URL der Website eingeben.</translation>
    </message>
    <message>
        <source>Select Popularities.</source>
        <translation>Wählen Sie Popularitäts-Suchmaschinen aus.</translation>
    </message>
    <message>
        <source>Select Keywords.</source>
        <translation>Wählen Sie Keywords aus.</translation>
    </message>
    <message>
        <source>Type website.</source>
        <translation>Geben Sie die Website ein.</translation>
    </message>
    <message>
        <source>Site &amp;URL:</source>
        <translation>Website-&amp;URL:</translation>
    </message>
    <message>
        <source>results</source>
        <translation>Ergebnissen</translation>
    </message>
    <message>
        <source>Check if I&apos;m listed within the top</source>
        <translation>Nach meiner Website suchen in den ersten</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Keine markieren</translation>
    </message>
    <message>
        <source>Search engines</source>
        <translation>Suchmaschinen</translation>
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
        <source>Add Keywords from project settings</source>
        <translation>Keywords aus den Projekteinstellungen hinzufügen</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>Check my Ranking</source>
        <translation>Mein Ranking prüfen</translation>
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
    <name>TpnRanking</name>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Launching the wizard will take you step-by-step <byte value="xd"/>
through the ranking process</source>
        <translation>Der Assistent führt Sie Schritt für Schritt <byte value="xd"/>
durch das Ranking</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
</TS>
