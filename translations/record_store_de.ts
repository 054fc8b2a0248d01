<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TableStore</name>
    <message>
        <source>ERROR! Unknown field type</source>
        <translation>FEHLER! Unbekannter Feldtyp</translation>
    </message>
    <message>
        <source>ERROR !  Table is empty.</source>
        <translation>FEHLER! Die Tabelle ist leer.</translation>
    </message>
    <message>
        <source>Error! Table isnt in Adding or Editing mode</source>
        <translation>Fehler! Die Tabelle ist nicht im Hinzufüge- oder Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>%1, report this error?</source>
        <translation>%1 – diesen Fehler melden?</translation>
    </message>
    <message>
        <source>Can&apos;t load %1</source>
        <translation>%1 kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Error! Invalid file %1</source>
        <translation>Fehler! Ungültige Datei %1</translation>
    </message>
    <message>
        <source>Error! Invalid file (header) &quot; %1 &quot;.</source>
        <translation>Fehler! Ungültige Datei (Kopf) &quot; %1 &quot;.</translation>
    </message>
    <message>
        <source>Replace %1 from backup file?</source>
        <translation>%1 aus der Sicherungsdatei ersetzen?</translation>
    </message>
    <message>
        <source>Can&apos;t save %1</source>
        <translation>%1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Must reboot the application!</source>
        <translation>Das Programm muss neu gestartet werden!</translation>
    </message>
    <message>
        <source>Can&apos;t close %1</source>
        <translation>%1 kann nicht geschlossen werden</translation>
    </message>
    <message>
        <source>ERROR! Unknown table %1</source>
        <translation>FEHLER! Unbekannte Tabelle %1</translation>
    </message>
</context>
</TS>
