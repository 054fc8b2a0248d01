<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Data</name>
    <message>
        <source>If you need help with this, click on YES.</source>
        <translation>Si necesita ayuda con esto, haga clic en SÍ.</translation>
    </message>
    <message>
        <source>System resources too low!  Please close other applications.</source>
        <translation>¡Recursos del sistema insuficientes!  Cierre otras aplicaciones.</translation>
    </message>
    <message>
        <source>Can&apos;t run wizard.</source>
        <translation>No se puede ejecutar el asistente.</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Project name</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Cannot create project directory &quot;%1&quot;.</source>
        <translation>No se puede crear el directorio del proyecto &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot create project database.</source>
        <translation>No se puede crear la base de datos del proyecto.</translation>
    </message>
    <message>
        <source>Error! Can&apos;t load project</source>
        <translation>¡Error! No se puede cargar el proyecto</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>Guardar proyecto como</translation>
    </message>
    <message>
        <source>Please save this project prior to opening a new one</source>
        <translation>Guarde este proyecto antes de abrir uno nuevo</translation>
    </message>
    <message>
        <source>Please save this project prior to closing this program</source>
        <translation>Guarde este proyecto antes de cerrar el programa</translation>
    </message>
    <message>
        <source>save project as</source>
        <translation>Guardar proyecto como</translation>
    </message>
    <message>
        <source>Incorrect project name. Save project ?</source>
        <translation>Nombre de proyecto incorrecto. ¿Desea guardar el proyecto?</translation>
    </message>
    <message>
        <source>Incorect project name.</source>
        <translation>Nombre de proyecto incorrecto.</translation>
    </message>
    <message>
        <source>Cann&apos;t rename project directory.</source>
        <translation>No se puede cambiar el nombre del directorio del proyecto.</translation>
    </message>
</context>
<context>
    <name>ResultListExport</name>
    <message>
        <source>Can&apos;t write file %1</source>
        <translation>No se puede escribir el archivo %1</translation>
    </message>
</context>
<context>
    <name>SearchEnginesPage</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
</context>
<context>
    <name>SessionImport</name>
    <message>
        <source>File not found.</source>
        <translation>Archivo no encontrado.</translation>
    </message>
    <message>
        <source>Error. Invalid project format.</source>
        <translation>Error. Formato de proyecto no válido.</translation>
    </message>
    <message>
        <source>Project with name &apos;%1&apos; already exists.</source>
        <translation>Ya existe un proyecto con el nombre &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Incorect project name: &apos;%1&apos;.</source>
        <translation>Nombre de proyecto incorrecto: &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>No exact correspondence has been found for the &quot;%1&quot; category.</source>
        <translation>No se ha encontrado una correspondencia exacta para la categoría &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>If you want to manually choose the  corresponding category, press the &quot;Yes&quot; button.</source>
        <translation>Si desea elegir manualmente la categoría correspondiente, pulse el botón &quot;Sí&quot;.</translation>
    </message>
    <message>
        <source>Otherwise the first category in the list will be chosen.</source>
        <translation>De lo contrario, se elegirá la primera categoría de la lista.</translation>
    </message>
</context>
<context>
    <name>SupportMessage</name>
    <message>
        <source>The message could not be sent to %1 (%2).</source>
        <translation>No se pudo enviar el mensaje a %1 (%2).</translation>
    </message>
    <message>
        <source>The support script at %1 refused the message (status %2).</source>
        <translation>El script de soporte de %1 rechazó el mensaje (estado %2).</translation>
    </message>
</context>
<context>
    <name>TFormChoose</name>
    <message>
        <source>Incorect project name.</source>
        <translation>Nombre de proyecto incorrecto.</translation>
    </message>
    <message>
        <source>Delete project &apos;%1&apos; ?</source>
        <translation>¿Desea eliminar el proyecto &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Delete current project ?</source>
        <translation>¿Desea eliminar el proyecto actual?</translation>
    </message>
</context>
<context>
    <name>TFormNewProject</name>
    <message>
        <source>Project name &apos;default&apos; not allowed.</source>
        <translation>No se permite el nombre de proyecto &apos;default&apos;.</translation>
    </message>
    <message>
        <source>Project with name &apos;%1&apos; aready exist.</source>
        <translation>Ya existe un proyecto con el nombre &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Incorect project name.</source>
        <translation>Nombre de proyecto incorrecto.</translation>
    </message>
</context>
<context>
    <name>TFormSupport</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Dirección de correo electrónico incorrecta</translation>
    </message>
    <message>
        <source>Please, enter your name</source>
        <translation>Introduzca su nombre</translation>
    </message>
    <message>
        <source>The form keeps your message; you can try again later.</source>
        <translation>El formulario conserva su mensaje; puede volver a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>Your message has been sent to support,</source>
        <translation>Su mensaje se ha enviado al servicio de soporte.</translation>
    </message>
    <message>
        <source>Please allow 24 hours for a reply</source>
        <translation>Espere hasta 24 horas para recibir una respuesta</translation>
    </message>
</context>
<context>
    <name>TFrameProjectSetting</name>
    <message>
        <source>MEMO Error</source>
        <translation>Error de MEMO</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
    <message>
        <source>Incorrect Email address</source>
        <translation>Dirección de correo electrónico incorrecta</translation>
    </message>
    <message>
        <source>Incorrect Junk email address</source>
        <translation>Dirección de correo no deseado incorrecta</translation>
    </message>
</context>
<context>
    <name>TfrmImportProject</name>
    <message>
        <source>You can only select session.zro</source>
        <translation>Solo puede seleccionar session.zro</translation>
    </message>
    <message>
        <source>Error. Invalid project format.</source>
        <translation>Error. Formato de proyecto no válido.</translation>
    </message>
    <message>
        <source>The imported projects could not be written to project.pdb; they are kept in memory and written with the next save.</source>
        <translation>No se pudieron escribir los proyectos importados en project.pdb; se conservan en memoria y se escribirán la próxima vez que se guarde.</translation>
    </message>
    <message>
        <source>Importing the project(s) completed!</source>
        <translation>¡La importación de los proyectos ha finalizado!</translation>
    </message>
</context>
<context>
    <name>TfrmSystem</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Dirección de correo electrónico incorrecta</translation>
    </message>
</context>
</TS>
