<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>IndexNowKey</name>
    <message>
        <source>%1 could not be read (%2).</source>
        <translation>%1 konnte nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>%1 answered %2 instead of the key file.</source>
        <translation>%1 antwortete mit %2 statt mit der Schlüsseldatei.</translation>
    </message>
    <message>
        <source>%1 does not hold the project&apos;s key.</source>
        <translation>%1 enthält nicht den Schlüssel des Projekts.</translation>
    </message>
</context>
<context>
    <name>SubmitUrlModel</name>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Last Submit</source>
        <translation>Eingetragen am</translation>
    </message>
</context>
<context>
    <name>SubmitersGridModel</name>
    <message>
        <source>Engines</source>
        <translation>Suchmaschinen</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source>Submited</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SubmitterStModel</name>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Suchmaschine</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>Failed Registration</source>
        <translation>Eintragung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Serverfehler</translation>
    </message>
    <message>
        <source>Skipped through antispamming policy</source>
        <translation>Wegen Antispam-Regeln übersprungen</translation>
    </message>
</context>
<context>
    <name>TFormBulkChoose</name>
    <message>
        <source>Choose projects</source>
        <translation>Projekte auswählen</translation>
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
        <source>To Select Multiple Projects, press the &quot;Control Key&quot; on your keyboard, and make additional selections.</source>
        <translation>Um mehrere Projekte auszuwählen, halten Sie die Strg-Taste gedrückt und wählen Sie weitere Projekte aus.</translation>
    </message>
    <message>
        <source>Submit now!</source>
        <translation>Jetzt eintragen!</translation>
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
    <name>TFormChooseCategory</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>You can&apos;t submit your site to the selected category.<byte value="xd"/>
Try selecting subcategory.</source>
        <translation>Sie können Ihre Website nicht in die gewählte Kategorie eintragen.<byte value="xd"/>
Wählen Sie eine Unterkategorie.</translation>
    </message>
    <message>
        <source>You can&apos;t submit your site to the selected category.<byte value="xd"/>
Try selecting subcategory or another category.</source>
        <translation>Sie können Ihre Website nicht in die gewählte Kategorie eintragen.<byte value="xd"/>
Wählen Sie eine Unterkategorie oder eine andere Kategorie.</translation>
    </message>
    <message>
        <source>Yahoo category selected!
<byte value="xd"/>Select a DMOZ directory category now?</source>
        <translation>Yahoo-Kategorie ausgewählt!
<byte value="xd"/>Möchten Sie jetzt eine Kategorie im DMOZ-Verzeichnis auswählen?</translation>
    </message>
    <message>
        <source>Category selected!
<byte value="xd"/>Would you like to select a Yahoo category now?</source>
        <translation>Kategorie ausgewählt!
<byte value="xd"/>Möchten Sie jetzt eine Yahoo-Kategorie auswählen?</translation>
    </message>
    <message>
        <source>Current category:  </source>
        <translation>Aktuelle Kategorie:  </translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Kategorie auswählen</translation>
    </message>
    <message>
        <source>Select category</source>
        <translation>Kategorie auswählen</translation>
    </message>
    <message>
        <source>General engines</source>
        <translation>Allgemeine Suchmaschinen</translation>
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
        <source>Select DMOZ category</source>
        <translation>DMOZ-Kategorie auswählen</translation>
    </message>
    <message>
        <source>Select Yahoo! category</source>
        <translation>Yahoo!-Kategorie auswählen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> Free listing at Yahoo are for NON comercial sites only, Comercial sites require payment to Yahoo</source>
        <translation> Kostenlose Einträge bei Yahoo gibt es nur für NICHT kommerzielle Websites, kommerzielle Websites müssen an Yahoo zahlen</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oberste Ebene</translation>
    </message>
    <message>
        <source>Checking category</source>
        <translation>Kategorie wird geprüft</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>TFormJunkWarning</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source> Warning! You have not defined a &quot;junk email&quot; address and could receive hundreds of email confirmations and solicitations from the thousands of sites you are about to submit to. We strongly recommend using an alternate email account when submitting.</source>
        <translation> Warnung! Sie haben keine „Junk-E-Mail“-Adresse angegeben und könnten Hunderte von Bestätigungs- und Werbe-E-Mails von den Tausenden Websites erhalten, bei denen Sie Ihre Website gleich eintragen. Wir empfehlen dringend, zum Eintragen ein separates E-Mail-Konto zu verwenden.</translation>
    </message>
    <message>
        <source>Get a Free Junk Email Account</source>
        <translation>Kostenloses Konto anlegen</translation>
    </message>
    <message>
        <source>Submit As Is</source>
        <translation>So eintragen</translation>
    </message>
    <message>
        <source>Enter a Junk Email Address Now </source>
        <translation>Junk-E-Mail-Adresse jetzt eingeben </translation>
    </message>
</context>
<context>
    <name>TFormSubmiters</name>
    <message>
        <source> Submission Complete! Would you like to view a report now?</source>
        <translation> Eintragung abgeschlossen! Möchten Sie jetzt einen Bericht ansehen?</translation>
    </message>
    <message>
        <source>Submitting</source>
        <translation>Eintragung läuft</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehler</translation>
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
        <source>Preparing engines</source>
        <translation>Suchmaschinen werden vorbereitet</translation>
    </message>
    <message>
        <source>Submitting %1 URL(s) on %2 engine(s)</source>
        <translation>%1 URL(s) werden bei %2 Suchmaschine(n) eingetragen</translation>
    </message>
</context>
<context>
    <name>TFormSubmitterSt</name>
    <message>
        <source>Submission statistics</source>
        <translation>Eintragungsstatistik</translation>
    </message>
    <message>
        <source>Full statistics</source>
        <translation>Vollständige Statistik</translation>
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
        <source>Export to Excel</source>
        <translation>Nach Excel exportieren</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>Resubmit</source>
        <translation>Erneut eintragen</translation>
    </message>
    <message>
        <source>Preparing statistics</source>
        <translation>Statistik wird vorbereitet</translation>
    </message>
</context>
<context>
    <name>TFormWizardSubmitter</name>
    <message>
        <source>Please check at least one URL.</source>
        <translation>Bitte markieren Sie mindestens eine URL.</translation>
    </message>
    <message>
        <source>Please check at least one search engine.</source>
        <translation>Bitte markieren Sie mindestens eine Suchmaschine.</translation>
    </message>
    <message>
        <source>Wizard: Submit</source>
        <translation>Assistent: Eintragen</translation>
    </message>
    <message>
        <source>Select the URLs on your site you wish to submit to each of the engines. If you have a large number of URLs to submit, we recommend using the &quot;Spider&quot; utility to quickly build your submission list.</source>
        <translation>Wählen Sie die URLs Ihrer Website aus, die Sie bei den einzelnen Suchmaschinen eintragen möchten. Wenn Sie viele URLs eintragen möchten, empfehlen wir, Ihre Eintragungsliste mit dem Werkzeug „Spider“ schnell zu erstellen.</translation>
    </message>
    <message>
        <source>Type of Site/Engine</source>
        <translation>Art der Website/Suchmaschine</translation>
    </message>
    <message>
        <source>Specific Site</source>
        <translation>Bestimmte Website</translation>
    </message>
    <message>
        <source>Start Submitting</source>
        <translation>Eintragung starten</translation>
    </message>
    <message>
        <source>To start submitting immediately, check the <byte value="xd"/>
appropriate place and press the FINISH button.</source>
        <translation>Um sofort mit der Eintragung zu beginnen, setzen Sie das <byte value="xd"/>
entsprechende Häkchen und klicken Sie auf FERTIG STELLEN.</translation>
    </message>
    <message>
        <source>Start Spider Wizard</source>
        <translation>Spider-Assistent starten</translation>
    </message>
    <message>
        <source>The submission process for the current project cannot be <byte value="xd"/>
accomplished as it does not have any URL(s) that could be submitted.<byte value="xd"/>
To add URL(s) to the project, you should start Spider.<byte value="xd"/>
</source>
        <translation>Das aktuelle Projekt kann nicht eingetragen werden, <byte value="xd"/>
da es keine URL(s) enthält, die eingetragen werden könnten.<byte value="xd"/>
Um dem Projekt URL(s) hinzuzufügen, starten Sie den Spider.<byte value="xd"/>
</translation>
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
        <source>Wizard: Submitter.</source>
        <translation>Assistent: Eintragen.</translation>
    </message>
    <message>
        <source>Wizard: Submitter.  Step %1 of 3</source>
        <translation>Assistent: Eintragen.  Schritt %1 von 3</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
</context>
<context>
    <name>TFrameSubmiter</name>
    <message>
        <source>The key file could not be written to %1.</source>
        <translation>Die Schlüsseldatei konnte nicht unter %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>The key file could not be uploaded: %1
Check the FTP settings of the project.</source>
        <translation>Die Schlüsseldatei konnte nicht hochgeladen werden: %1
Prüfen Sie die FTP-Einstellungen des Projekts.</translation>
    </message>
    <message>
        <source>The key file is in place: %1</source>
        <translation>Die Schlüsseldatei ist vorhanden: %1</translation>
    </message>
    <message>
        <source>The key file was uploaded, but the site does not serve it yet:
%1</source>
        <translation>Die Schlüsseldatei wurde hochgeladen, wird von der Website aber noch nicht ausgeliefert:
%1</translation>
    </message>
    <message>
        <source>IndexNow engines share every URL they receive, so this run submits to %1 only and leaves out %2.</source>
        <translation>IndexNow-Suchmaschinen geben jede erhaltene URL untereinander weiter. Dieser Durchlauf trägt daher nur bei %1 ein und lässt %2 aus.</translation>
    </message>
    <message>
        <source>%1

IndexNow engines refuse every URL of a site without its key file (their answer is 403). Save the key file with &quot;Save key file...&quot;, put it in the root folder of your site and submit again.

Submit anyway?</source>
        <translation>%1

IndexNow-Suchmaschinen lehnen jede URL einer Website ohne deren Schlüsseldatei ab (Antwort 403). Speichern Sie die Schlüsseldatei mit „Save key file...“, legen Sie sie in den Stammordner Ihrer Website und tragen Sie erneut ein.

Trotzdem eintragen?</translation>
    </message>
    <message>
        <source>You did not select a Category, please select one now.</source>
        <translation>Sie haben keine Kategorie ausgewählt. Bitte wählen Sie jetzt eine aus.</translation>
    </message>
    <message>
        <source>You have to select DMOZ category in order to submit to DMOZ
<byte value="xd"/>Select Yes to select category or No to delete DMOZ
<byte value="xd"/>from the list of selected engines</source>
        <translation>Sie müssen eine DMOZ-Kategorie auswählen, um bei DMOZ einzutragen.
<byte value="xd"/>Wählen Sie „Ja“, um eine Kategorie auszuwählen, oder „Nein“, um DMOZ
<byte value="xd"/>aus der Liste der ausgewählten Suchmaschinen zu entfernen.</translation>
    </message>
    <message>
        <source>You have to select Yahoo! category in order to submit to Yahoo!
<byte value="xd"/>Select Yes to select category or No to delete Yahoo!
<byte value="xd"/>from the list of selected engines</source>
        <translation>Sie müssen eine Yahoo!-Kategorie auswählen, um bei Yahoo! einzutragen.
<byte value="xd"/>Wählen Sie „Ja“, um eine Kategorie auszuwählen, oder „Nein“, um Yahoo!
<byte value="xd"/>aus der Liste der ausgewählten Suchmaschinen zu entfernen.</translation>
    </message>
    <message>
        <source>You cannot submit now because scheduler is submitting.</source>
        <translation>Sie können jetzt nicht eintragen, weil der Planer gerade einträgt.</translation>
    </message>
    <message>
        <source>You cannot submit the Default project. It is necessary that you save it first.</source>
        <translation>Sie können das Default-Projekt nicht eintragen. Sie müssen es zuerst speichern.</translation>
    </message>
    <message>
        <source>Add URLs.</source>
        <translation>Fügen Sie URLs hinzu.</translation>
    </message>
    <message>
        <source>Select URLs.</source>
        <translation>Wählen Sie URLs aus.</translation>
    </message>
    <message>
        <source>Select engines.</source>
        <translation>Wählen Sie Suchmaschinen aus.</translation>
    </message>
    <message>
        <source>There are not any URLs to re-submiting.</source>
        <translation>Es gibt keine URLs zum erneuten Eintragen.</translation>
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
        <source>Type of Site/Engine</source>
        <translation>Art der Website/Suchmaschine</translation>
    </message>
    <message>
        <source>Mark failed</source>
        <translation>Fehlgeschlagene</translation>
    </message>
    <message>
        <source>Available engines</source>
        <translation>Verfügbare Suchmaschinen</translation>
    </message>
    <message>
        <source>Save key file...</source>
        <translation>Schlüsseldatei speichern...</translation>
    </message>
    <message>
        <source>Upload key file</source>
        <translation>Schlüsseldatei hochladen</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Eintragen</translation>
    </message>
    <message>
        <source>IndexNow engines check that the site is yours: put a file named %1 holding only
%2
in the root folder of your site.</source>
        <translation>IndexNow-Suchmaschinen prüfen, ob die Website Ihnen gehört: Legen Sie eine Datei namens %1, die nur
%2
enthält, in den Stammordner Ihrer Website.</translation>
    </message>
    <message>
        <source>Save key file</source>
        <translation>Schlüsseldatei speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>URLs (Selected %1 URL(s) )</source>
        <translation>URLs (%1 URL(s) ausgewählt)</translation>
    </message>
    <message>
        <source>Engines Selected : %1</source>
        <translation>Ausgewählte Suchmaschinen: %1</translation>
    </message>
    <message>
        <source>Preparing categories</source>
        <translation>Kategorien werden vorbereitet</translation>
    </message>
</context>
<context>
    <name>TSubyahoo</name>
    <message>
        <source>HTTP %1 reading %2</source>
        <translation>HTTP %1 beim Lesen von %2</translation>
    </message>
</context>
<context>
    <name>TfrmClassDesc</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>OK, don&apos;t submit to FFA engines now </source>
        <translation>OK, jetzt nicht bei FFA-Suchmaschinen eintragen </translation>
    </message>
    <message>
        <source>I don&apos;t understand, help! </source>
        <translation>Ich verstehe das nicht, Hilfe! </translation>
    </message>
</context>
<context>
    <name>TpnSubmit</name>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Launching the wizard will guide you step-by-step<byte value="xd"/>
 through the submission process</source>
        <translation>Der Assistent führt Sie Schritt für Schritt<byte value="xd"/>
 durch die Eintragung</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Eintragen</translation>
    </message>
    <message>
        <source>Start Submitting</source>
        <translation>Eintragung starten</translation>
    </message>
    <message>
        <source>Bulk Submit</source>
        <translation>Sammeleintragung</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Bulk submission needs the scheduler, which this program does not contain yet.</source>
        <translation>Die Sammeleintragung benötigt den Planer, den dieses Programm noch nicht enthält.</translation>
    </message>
</context>
</TS>
