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
</context>
<context>
    <name>TFormSubmiters</name>
    <message>
        <source> Submission Complete! Would you like to view a report now?</source>
        <translation> Eintragung abgeschlossen! Möchten Sie jetzt einen Bericht ansehen?</translation>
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
</context>
<context>
    <name>TSubyahoo</name>
    <message>
        <source>HTTP %1 reading %2</source>
        <translation>HTTP %1 beim Lesen von %2</translation>
    </message>
</context>
</TS>
