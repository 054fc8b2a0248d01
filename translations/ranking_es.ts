<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TFormPopul</name>
    <message>
        <source>Ranking complete</source>
        <translation>Posicionamiento completado</translation>
    </message>
</context>
<context>
    <name>TFormWizardRank</name>
    <message>
        <source>Please indicate the site URL.</source>
        <translation>Indique la URL del sitio.</translation>
    </message>
    <message>
        <source>Please check at least one popularity engine.</source>
        <translation>Marque al menos un buscador de popularidad.</translation>
    </message>
    <message>
        <source>Please check at least one keyword.</source>
        <translation>Marque al menos una palabra clave.</translation>
    </message>
</context>
<context>
    <name>TFrameRank</name>
    <message>
        <source>If you select all engines it could take 5-15 minutes or more to
<byte value="xd"/>process this data depending on your internet connection speed.
<byte value="xd"/>We recommend selecting 2-3 engines at a time.
<byte value="xd"/>Are you sure you want to select ALL engines?</source>
        <translation>Si selecciona todos los buscadores, el proceso puede tardar 5-15 minutos o más,
<byte value="xd"/>según la velocidad de su conexión a Internet.
<byte value="xd"/>Le recomendamos seleccionar 2-3 buscadores cada vez.
<byte value="xd"/>¿Seguro que desea seleccionar TODOS los buscadores?</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
    <message>
        <source>You must enter site URL before ranking.</source>
        <translation>Debe introducir la URL del sitio antes de consultar el posicionamiento.</translation>
    </message>
    <message>
        <source>Select Popularities.</source>
        <translation>Seleccione buscadores de popularidad.</translation>
    </message>
    <message>
        <source>Select Keywords.</source>
        <translation>Seleccione palabras clave.</translation>
    </message>
    <message>
        <source>Type website.</source>
        <translation>Escriba el sitio web.</translation>
    </message>
</context>
</TS>
