<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>DoorwayKeywords</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>La palabra clave está repetida.</translation>
    </message>
</context>
<context>
    <name>GenerationError</name>
    <message>
        <source>No templates. Cannot generate doorway pages.</source>
        <translation>No hay plantillas. No se pueden generar páginas doorway.</translation>
    </message>
    <message>
        <source>Cannot read the template %1.</source>
        <translation>No se puede leer la plantilla %1.</translation>
    </message>
    <message>
        <source>Cannot write the file %1.</source>
        <translation>No se puede escribir el archivo %1.</translation>
    </message>
    <message>
        <source>Cannot open the report template %1.</source>
        <translation>No se puede abrir la plantilla de informe %1.</translation>
    </message>
    <message>
        <source>Cannot save the report charts.</source>
        <translation>No se pueden guardar los gráficos del informe.</translation>
    </message>
</context>
<context>
    <name>TFormDoorWay</name>
    <message>
        <source>No templates. Cannot generate doorway pages.</source>
        <translation>No hay plantillas. No se pueden generar páginas doorway.</translation>
    </message>
    <message>
        <source>Directory does not exist. Check the &apos;Save to local directory&apos; field.</source>
        <translation>El directorio no existe. Compruebe el campo &apos;Guardar en directorio local&apos;.</translation>
    </message>
    <message>
        <source>Cannot create a temporary folder for the upload.</source>
        <translation>No se puede crear una carpeta temporal para la subida.</translation>
    </message>
</context>
<context>
    <name>TFormReportSender</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Dirección de correo electrónico incorrecta</translation>
    </message>
</context>
<context>
    <name>TFormWizardDoorWay</name>
    <message>
        <source>Please fill in site title.</source>
        <translation>Introduzca el título del sitio.</translation>
    </message>
    <message>
        <source>Please fill in at least one phrase.</source>
        <translation>Introduzca al menos una frase.</translation>
    </message>
    <message>
        <source>Please fill in at least one keyword.</source>
        <translation>Introduzca al menos una palabra clave.</translation>
    </message>
    <message>
        <source>Please fill in URL(s).</source>
        <translation>Introduzca la(s) URL.</translation>
    </message>
    <message>
        <source>Directory does not exist. Check the &apos;Save to local directory&apos; field.</source>
        <translation>El directorio no existe. Compruebe el campo &apos;Guardar en directorio local&apos;.</translation>
    </message>
</context>
<context>
    <name>TFrameReport</name>
    <message>
        <source>The Reports folder is reserved for the program&apos;s needs.
<byte value="xd"/>You may not generate reports into it.
<byte value="xd"/>Use the YourReport folder.</source>
        <translation>La carpeta Reports está reservada para el programa.
<byte value="xd"/>No puede generar informes en ella.
<byte value="xd"/>Utilice la carpeta YourReport.</translation>
    </message>
    <message>
        <source>Choose Report.</source>
        <translation>Elija un informe.</translation>
    </message>
    <message>
        <source>Choose report type.</source>
        <translation>Elija el tipo de informe.</translation>
    </message>
    <message>
        <source>Directory does not exist. Create it?</source>
        <translation>El directorio no existe. ¿Desea crearlo?</translation>
    </message>
    <message>
        <source>Fill out field &apos;Send E-Mail reports to&apos;.</source>
        <translation>Rellene el campo &apos;Enviar informes por correo electrónico a&apos;.</translation>
    </message>
    <message>
        <source>Incorrect E-mail address: &lt;%1&gt;</source>
        <translation>Dirección de correo electrónico incorrecta: &lt;%1&gt;</translation>
    </message>
    <message>
        <source>File : &apos;%1&apos; does not exist.</source>
        <translation>El archivo &apos;%1&apos; no existe.</translation>
    </message>
    <message>
        <source>SMTP port not given. See System options.</source>
        <translation>No se ha indicado el puerto SMTP. Consulte las opciones del sistema.</translation>
    </message>
    <message>
        <source>Problem sending email! Please enter your SMTP settings</source>
        <translation>¡Problema al enviar el correo electrónico! Introduzca su configuración SMTP</translation>
    </message>
</context>
</TS>
