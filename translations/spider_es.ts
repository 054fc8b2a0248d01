<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>SpiderProject</name>
    <message>
        <source>Directory does not exist.</source>
        <translation>El directorio no existe.</translation>
    </message>
    <message>
        <source>Incorrect filename.</source>
        <translation>Nombre de archivo incorrecto.</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>El archivo no existe.</translation>
    </message>
    <message>
        <source>You&apos;ll need to input how many links we should check for.
<byte value="xd"/>Example: entering 10 will return up to 10 URL&apos;s on your domain and add them to your submission list.</source>
        <translation>Debe indicar cuántos enlaces se deben comprobar.
<byte value="xd"/>Ejemplo: si introduce 10, se obtendrán hasta 10 URL de su dominio y se añadirán a su lista de altas.</translation>
    </message>
</context>
<context>
    <name>TFormWizardSpider</name>
    <message>
        <source>Start URL cannot be empty.</source>
        <translation>La URL inicial no puede estar vacía.</translation>
    </message>
    <message>
        <source>Basic URL cannot be empty.</source>
        <translation>La URL base no puede estar vacía.</translation>
    </message>
    <message>
        <source>Maximum links values cannot be empty.</source>
        <translation>El número máximo de enlaces no puede estar vacío.</translation>
    </message>
    <message>
        <source>Spider level value cannot be empty.</source>
        <translation>El número de niveles de la araña no puede estar vacío.</translation>
    </message>
</context>
<context>
    <name>TFrameSpiderSubmiter</name>
    <message>
        <source>Base URL can&apos;t be empty.</source>
        <translation>La URL base no puede estar vacía.</translation>
    </message>
    <message>
        <source>Start URL can&apos;t be empty.</source>
        <translation>La URL inicial no puede estar vacía.</translation>
    </message>
    <message>
        <source>Maximum links values can&apos;t be empty.</source>
        <translation>El número máximo de enlaces no puede estar vacío.</translation>
    </message>
    <message>
        <source>Spider level value can&apos;t be empty.</source>
        <translation>El número de niveles de la araña no puede estar vacío.</translation>
    </message>
    <message>
        <source>Spidering complete.</source>
        <translation>La araña ha terminado el rastreo.</translation>
    </message>
</context>
</TS>
