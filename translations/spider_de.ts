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
</context>
</TS>
