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
        <source>Can't run wizard.</source>
        <translation>No se puede ejecutar el asistente.</translation>
    </message>
</context>
<context>
    <name>LinkagePage</name>
    <message>
        <source>&amp;Web site URL:</source>
        <translation>URL del &amp;sitio web:</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is Link popularity?&lt;/b&gt;&lt;br&gt;The number of pages a search engine knows that link to your site (or mention its address). Engines count links among the signs of a site's standing, so more of them tends to mean better positions.</source>
        <translation>&lt;b&gt;¿Qué es la popularidad de enlaces?&lt;/b&gt;&lt;br&gt;El número de páginas conocidas por un buscador que enlazan con su sitio (o mencionan su dirección). Los buscadores cuentan los enlaces entre los indicios de la relevancia de un sitio, por lo que más enlaces suelen significar mejores posiciones.</translation>
    </message>
    <message>
        <source>Select search engine to query:</source>
        <translation>Seleccione el buscador que desea consultar:</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Buscador</translation>
    </message>
    <message>
        <source>Query address</source>
        <translation>Dirección de consulta</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Desmarcar todo</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>Spider your domain</source>
        <translation>Analizar su dominio</translation>
    </message>
    <message>
        <source>Mark all items</source>
        <translation>Marcar todos los elementos</translation>
    </message>
    <message>
        <source>Clear all marked items</source>
        <translation>Quitar todas las marcas</translation>
    </message>
</context>
<context>
    <name>ManualSubmitPage</name>
    <message>
        <source>Go to Main Page</source>
        <translation>Ir a la página principal</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Project name</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Cannot create project directory "%1".</source>
        <translation>No se puede crear el directorio del proyecto "%1".</translation>
    </message>
    <message>
        <source>Cannot create project database.</source>
        <translation>No se puede crear la base de datos del proyecto.</translation>
    </message>
    <message>
        <source>Error! Can't load project</source>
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
        <source>Cann't rename project directory.</source>
        <translation>No se puede cambiar el nombre del directorio del proyecto.</translation>
    </message>
</context>
<context>
    <name>ResultListExport</name>
    <message>
        <source>Can't write file %1</source>
        <translation>No se puede escribir el archivo %1</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
</context>
<context>
    <name>SearchEnginesPage</name>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>&amp;Palabra clave:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Add keyword</source>
        <translation>Añadir palabra clave</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Buscador</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Engines</source>
        <translation>Buscadores</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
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
        <source>Project with name '%1' already exists.</source>
        <translation>Ya existe un proyecto con el nombre '%1'.</translation>
    </message>
    <message>
        <source>Incorect project name: '%1'.</source>
        <translation>Nombre de proyecto incorrecto: '%1'.</translation>
    </message>
    <message>
        <source>No exact correspondence has been found for the "%1" category.</source>
        <translation>No se ha encontrado una correspondencia exacta para la categoría "%1".</translation>
    </message>
    <message>
        <source>If you want to manually choose the  corresponding category, press the "Yes" button.</source>
        <translation>Si desea elegir manualmente la categoría correspondiente, pulse el botón "Sí".</translation>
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
        <source>Delete project '%1' ?</source>
        <translation>¿Desea eliminar el proyecto '%1'?</translation>
    </message>
    <message>
        <source>Delete current project ?</source>
        <translation>¿Desea eliminar el proyecto actual?</translation>
    </message>
    <message>
        <source>Choose project</source>
        <translation>Elegir proyecto</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Last Submit</source>
        <translation>Última alta</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grandes</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeños</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TFormNewProject</name>
    <message>
        <source>Project name 'default' not allowed.</source>
        <translation>No se permite el nombre de proyecto 'default'.</translation>
    </message>
    <message>
        <source>Project with name '%1' aready exist.</source>
        <translation>Ya existe un proyecto con el nombre '%1'.</translation>
    </message>
    <message>
        <source>Incorect project name.</source>
        <translation>Nombre de proyecto incorrecto.</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Project &amp;name</source>
        <translation>&amp;Nombre del proyecto</translation>
    </message>
    <message>
        <source>Project &amp;description</source>
        <translation>&amp;Descripción del proyecto</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>TFormPrepereCategory</name>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Espere, por favor.</translation>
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
    <message>
        <source>Support form</source>
        <translation>Formulario de soporte</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Su nombre</translation>
    </message>
    <message>
        <source>Your e-mail</source>
        <translation>Su correo electrónico</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Read Help File? </source>
        <translation>¿Ha leído la ayuda? </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Submit sends this form to %1</source>
        <translation>«Enviar» envía este formulario a %1</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Online Support form</source>
        <translation>Formulario de soporte en línea</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TFormTips</name>
    <message>
        <source>Tips &amp; News</source>
        <translation>Consejos y noticias</translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation>¿Sabía que...?</translation>
    </message>
    <message>
        <source>Prior Tip</source>
        <translation>Consejo anterior</translation>
    </message>
    <message>
        <source>Next Tip</source>
        <translation>Consejo siguiente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Noticias</translation>
    </message>
    <message>
        <source>More news</source>
        <translation>Más noticias</translation>
    </message>
    <message>
        <source>Run Tips on program start</source>
        <translation>Mostrar consejos al iniciar el programa</translation>
    </message>
    <message>
        <source>Run News on program start</source>
        <translation>Mostrar noticias al iniciar el programa</translation>
    </message>
    <message>
        <source>Getting news...</source>
        <translation>Obteniendo noticias...</translation>
    </message>
    <message>
        <source>Getting news... (Press ESC to bypass getting the News)</source>
        <translation>Obteniendo noticias... (pulse ESC para omitir las noticias)</translation>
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
    <message>
        <source>Extract Settings</source>
        <translation>Extraer datos</translation>
    </message>
    <message>
        <source>Site URL</source>
        <translation>URL del sitio</translation>
    </message>
    <message>
        <source>Website title</source>
        <translation>Título del sitio</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Junk email</source>
        <translation>Correo desechable</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Project Default Category</source>
        <translation>Categoría predeterminada del proyecto</translation>
    </message>
    <message>
        <source>FTP Settings (leave blank if you do not know)</source>
        <translation>Configuración FTP (déjela en blanco si no la conoce)</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>FTP port</source>
        <translation>Puerto FTP</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Preparing categories</source>
        <translation>Preparando categorías</translation>
    </message>
    <message>
        <source>Require TLS (the password never travels in clear)</source>
        <translation>Exigir TLS (la contraseña nunca viaja en claro)</translation>
    </message>
    <message>
        <source>SFTP (SSH) instead of FTP</source>
        <translation>SFTP (SSH) en lugar de FTP</translation>
    </message>
    <message>
        <source>Upload file names in lower case</source>
        <translation>Subir los nombres de archivo en minúsculas</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of the server's own certificate or host key</source>
        <translation>Huella SHA-256 del certificado o la clave de host propios del servidor</translation>
    </message>
    <message>
        <source>Trusted fingerprint</source>
        <translation>Huella de confianza</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Pedidos</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>Distribuidor</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
    <message>
        <source>Import previous sessions</source>
        <translation>Importar sesiones anteriores</translation>
    </message>
    <message>
        <source>Projects saved by an older version of the program are kept in a session file, "session.zro", with one ".zro" file per project beside it.

Browse: pick the session file yourself.
Locate: search a folder and every folder below it for session files.</source>
        <translation>Los proyectos guardados por una versión anterior del programa están en un archivo de sesión, "session.zro", con un archivo ".zro" por proyecto junto a él.

Examinar: elija usted mismo el archivo de sesión.
Localizar: busca archivos de sesión en una carpeta y en todas sus subcarpetas.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Locate</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Desmarcar todo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Choose projects</source>
        <translation>Elija los proyectos</translation>
    </message>
    <message>
        <source>Project Name :</source>
        <translation>Nombre del proyecto:</translation>
    </message>
    <message>
        <source>Start Search</source>
        <translation>Iniciar búsqueda</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Start folder</source>
        <translation>Carpeta inicial</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Old session (session.zro)</source>
        <translation>Sesión antigua (session.zro)</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>LISTO</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Listo.</translation>
    </message>
</context>
<context>
    <name>TfrmRenameCloseProject</name>
    <message>
        <source>Project name</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TfrmSystem</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Dirección de correo electrónico incorrecta</translation>
    </message>
    <message>
        <source>System options</source>
        <translation>Opciones del sistema</translation>
    </message>
    <message>
        <source>Internet Settings</source>
        <translation>Configuración de Internet</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Configuración general</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>sin definir</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Cable</translation>
    </message>
    <message>
        <source>Fiber</source>
        <translation>Fibra</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Use proxy</source>
        <translation>Usar proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>FTP Port </source>
        <translation>Puerto FTP </translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>Run dialer</source>
        <translation>Ejecutar el marcador</translation>
    </message>
    <message>
        <source>Automatically select active connection</source>
        <translation>Elegir la conexión activa automáticamente</translation>
    </message>
    <message>
        <source>Dial before scheduled runs</source>
        <translation>Marcar antes de las ejecuciones programadas</translation>
    </message>
    <message>
        <source>Synchronous dialing</source>
        <translation>Marcación síncrona</translation>
    </message>
    <message>
        <source>Transfer rate</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Mail server</source>
        <translation>Servidor de correo</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>From name</source>
        <translation>Nombre del remitente</translation>
    </message>
    <message>
        <source>Always show wizards</source>
        <translation>Mostrar siempre los asistentes</translation>
    </message>
    <message>
        <source>Quick submit</source>
        <translation>Alta rápida</translation>
    </message>
    <message>
        <source>Run StartUp Wizard</source>
        <translation>Mostrar el asistente de inicio</translation>
    </message>
    <message>
        <source>Run Tips on program start</source>
        <translation>Mostrar consejos al iniciar el programa</translation>
    </message>
    <message>
        <source>Run News on program start</source>
        <translation>Mostrar noticias al iniciar el programa</translation>
    </message>
    <message>
        <source>Don't ask to activate internal scheduler</source>
        <translation>No preguntar si se activa el programador interno</translation>
    </message>
</context>
</TS>
