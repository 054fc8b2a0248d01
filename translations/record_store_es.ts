<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TableStore</name>
    <message>
        <source>ERROR! Unknown field type</source>
        <translation>¡ERROR! Tipo de campo desconocido</translation>
    </message>
    <message>
        <source>ERROR !  Table is empty.</source>
        <translation>¡ERROR! La tabla está vacía.</translation>
    </message>
    <message>
        <source>Error! Table isnt in Adding or Editing mode</source>
        <translation>¡Error! La tabla no está en modo de inserción ni de edición</translation>
    </message>
    <message>
        <source>%1, report this error?</source>
        <translation>%1. ¿Desea informar de este error?</translation>
    </message>
    <message>
        <source>Can&apos;t load %1</source>
        <translation>No se puede cargar %1</translation>
    </message>
    <message>
        <source>Error! Invalid file %1</source>
        <translation>¡Error! Archivo no válido %1</translation>
    </message>
    <message>
        <source>Error! Invalid file (header) &quot; %1 &quot;.</source>
        <translation>¡Error! Archivo no válido (cabecera) &quot; %1 &quot;.</translation>
    </message>
    <message>
        <source>Replace %1 from backup file?</source>
        <translation>¿Reemplazar %1 con la copia de seguridad?</translation>
    </message>
    <message>
        <source>Can&apos;t save %1</source>
        <translation>No se puede guardar %1</translation>
    </message>
    <message>
        <source>Must reboot the application!</source>
        <translation>¡Debe reiniciar la aplicación!</translation>
    </message>
    <message>
        <source>Can&apos;t close %1</source>
        <translation>No se puede cerrar %1</translation>
    </message>
    <message>
        <source>ERROR! Unknown table %1</source>
        <translation>¡ERROR! Tabla desconocida %1</translation>
    </message>
</context>
</TS>
