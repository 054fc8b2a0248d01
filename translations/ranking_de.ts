<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TFormPopul</name>
    <message>
        <source>Ranking complete</source>
        <translation>Ranking abgeschlossen</translation>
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
</context>
<context>
    <name>TFrameRank</name>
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
</context>
</TS>
