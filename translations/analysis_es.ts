<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TFormWizardMTU</name>
    <message>
        <source>Please indicate the HTML file.</source>
        <translation>Indique el archivo HTML.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Please fill in at least one keyword.</source>
        <translation>Introduzca al menos una palabra clave.</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
</context>
<context>
    <name>TfmAnalizMain</name>
    <message>
        <source>Please enter path to analyzed file.</source>
        <translation>Introduzca la ruta del archivo que desea analizar.</translation>
    </message>
    <message>
        <source>Incorrect URL.</source>
        <translation>URL incorrecta.</translation>
    </message>
    <message>
        <source>Incorrect path for analyzed file.</source>
        <translation>Ruta incorrecta del archivo analizado.</translation>
    </message>
    <message>
        <source>Incorrect path for compared file.</source>
        <translation>Ruta incorrecta del archivo comparado.</translation>
    </message>
    <message>
        <source>The stop word list %1 could not be read; stop words are counted too.</source>
        <translation>No se pudo leer la lista de palabras vacías %1; también se cuentan las palabras vacías.</translation>
    </message>
</context>
<context>
    <name>TfmResults</name>
    <message>
        <source>Cannot write %1.</source>
        <translation>No se puede escribir %1.</translation>
    </message>
</context>
<context>
    <name>TfmWizardAnalizer</name>
    <message>
        <source>Please fill URL.</source>
        <translation>Introduzca la URL.</translation>
    </message>
    <message>
        <source>Please fill local file.</source>
        <translation>Indique el archivo local.</translation>
    </message>
</context>
<context>
    <name>TfrmExtact</name>
    <message>
        <source>Enter Site URL.</source>
        <translation>Introduzca la URL del sitio.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
</context>
<context>
    <name>TfrmMeta</name>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>No se puede crear el archivo «%1».</translation>
    </message>
    <message>
        <source>Cannot create a temporary folder.</source>
        <translation>No se puede crear una carpeta temporal.</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
</context>
</TS>
