<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>BrowseErrorMessage</name>
    <message>
        <source>No server specified</source>
        <translation>No se ha indicado ningún servidor</translation>
    </message>
    <message>
        <source>The winsock interface could not be initialized. Make sure that winsock is installed on your system.</source>
        <translation>No se pudo inicializar la interfaz Winsock. Asegúrese de que Winsock está instalado en su sistema.</translation>
    </message>
    <message>
        <source>This program could not find your FTP mail server. Check that you are connected to your service provider and that your setup information is correct.</source>
        <translation>El programa no encontró su servidor FTP. Compruebe que está conectado a su proveedor de servicios y que su configuración es correcta.</translation>
    </message>
    <message>
        <source>The mail server refused the connection. Make sure that you have entered the correct value in setup for your FTP server.</source>
        <translation>El servidor rechazó la conexión. Asegúrese de haber introducido en la configuración el valor correcto para su servidor FTP.</translation>
    </message>
    <message>
        <source>The connection attempt to the server timed out.</source>
        <translation>Se agotó el tiempo de espera al intentar conectar con el servidor.</translation>
    </message>
    <message>
        <source>Access denied. Check your user ID and password.</source>
        <translation>Acceso denegado. Compruebe su identificador de usuario y su contraseña.</translation>
    </message>
    <message>
        <source>An unexpected response was received from the mail server. Make sure that you have entered the correct value in setup for your FTP port.</source>
        <translation>Se recibió una respuesta inesperada del servidor. Asegúrese de haber introducido en la configuración el valor correcto para su puerto FTP.</translation>
    </message>
    <message>
        <source>The connection was unexpectedly closed by the remote server</source>
        <translation>El servidor remoto cerró la conexión de forma inesperada</translation>
    </message>
    <message>
        <source>The transaction was canceled.</source>
        <translation>La operación se ha cancelado.</translation>
    </message>
    <message>
        <source>Error opening %1</source>
        <translation>Error al abrir %1</translation>
    </message>
    <message>
        <source>Error writing to %1</source>
        <translation>Error al escribir en %1</translation>
    </message>
    <message>
        <source>Error reading from %1</source>
        <translation>Error al leer de %1</translation>
    </message>
    <message>
        <source>An error occured while transferring data.</source>
        <translation>Se produjo un error durante la transferencia de datos.</translation>
    </message>
    <message>
        <source>An unexpected error occured</source>
        <translation>Se produjo un error inesperado</translation>
    </message>
</context>
<context>
    <name>FtpTrust</name>
    <message>
        <source>host key</source>
        <translation>clave de host</translation>
    </message>
    <message>
        <source>certificate</source>
        <translation>certificado</translation>
    </message>
    <message>
        <source>The server %1 shows a %2 that this computer does not trust.<byte value="xd"/>SHA-256 fingerprint:<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>Compare it with the one your provider gives. Trust this %2 for the project from now on?</source>
        <translation>El servidor %1 muestra un(a) %2 en el que este equipo no confía.<byte value="xd"/>Huella SHA-256:<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>Compárela con la que da su proveedor. ¿Confiar en este %2 para el proyecto en adelante?</translation>
    </message>
</context>
<context>
    <name>KeyFileUpload</name>
    <message>
        <source>The project has no FTP host.</source>
        <translation>El proyecto no tiene servidor FTP.</translation>
    </message>
    <message>
        <source>No temporary folder.</source>
        <translation>No hay carpeta temporal.</translation>
    </message>
    <message>
        <source>The key file could not be written.</source>
        <translation>No se pudo escribir el archivo de clave.</translation>
    </message>
</context>
<context>
    <name>ProjectListDialog</name>
    <message>
        <source>Choose project</source>
        <translation>Elegir proyecto</translation>
    </message>
</context>
<context>
    <name>TFTPClientThread</name>
    <message>
        <source>Error. Disconnected</source>
        <translation>Error. Desconectado</translation>
    </message>
    <message>
        <source>All done. Disconnected</source>
        <translation>Todo listo. Desconectado</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Incorrect Hostname (%1)</source>
        <translation>Nombre de servidor incorrecto (%1)</translation>
    </message>
    <message>
        <source>Hostname - OK</source>
        <translation>Nombre de servidor - OK</translation>
    </message>
    <message>
        <source>Incorrect Username or Password.</source>
        <translation>Nombre de usuario o contraseña incorrectos.</translation>
    </message>
    <message>
        <source>Username, Password - OK</source>
        <translation>Nombre de usuario, contraseña - OK</translation>
    </message>
    <message>
        <source>Connected, - Uploading file(s)</source>
        <translation>Conectado - Subiendo archivo(s)</translation>
    </message>
    <message>
        <source>Bad path:%1</source>
        <translation>Ruta no válida: %1</translation>
    </message>
    <message>
        <source>No file:%1</source>
        <translation>No se encuentra el archivo: %1</translation>
    </message>
    <message>
        <source>Connected, - Downloading file</source>
        <translation>Conectado - Descargando archivo</translation>
    </message>
    <message>
        <source>%1 - Created!</source>
        <translation>%1 - ¡Creado!</translation>
    </message>
    <message>
        <source>There is not directory: %1 ! Will be created!</source>
        <translation>No existe el directorio %1. ¡Se creará!</translation>
    </message>
    <message>
        <source>Can't create directory: %1 !</source>
        <translation>No se puede crear el directorio: %1</translation>
    </message>
    <message>
        <source>Not connected to %1</source>
        <translation>No conectado a %1</translation>
    </message>
    <message>
        <source>Not uploaded: %1</source>
        <translation>No subido: %1</translation>
    </message>
</context>
<context>
    <name>TFtpReport</name>
    <message>
        <source>STATUS - %1</source>
        <translation>ESTADO - %1</translation>
    </message>
    <message>
        <source>INFO - %1</source>
        <translation>INFO - %1</translation>
    </message>
    <message>
        <source>ERROR - %1</source>
        <translation>ERROR - %1</translation>
    </message>
</context>
<context>
    <name>TUpdater</name>
    <message>
        <source>This will take from 30 sec - 2 min to update</source>
        <translation>La actualización tardará entre 30 segundos y 2 minutos</translation>
    </message>
    <message>
        <source>You already have the latest Update.</source>
        <translation>Ya tiene la actualización más reciente.</translation>
    </message>
    <message>
        <source>Update terminated.</source>
        <translation>Actualización interrumpida.</translation>
    </message>
    <message>
        <source>Before you update your database, would you like to make a backup of your current database?</source>
        <translation>Antes de actualizar la base de datos, ¿desea hacer una copia de seguridad de la base de datos actual?</translation>
    </message>
    <message>
        <source>Database updating completed.</source>
        <translation>La actualización de la base de datos ha finalizado.</translation>
    </message>
    <message>
        <source>Do you want test for new main program updates?</source>
        <translation>¿Desea buscar nuevas actualizaciones del programa principal?</translation>
    </message>
    <message>
        <source>Please reboot the main program...</source>
        <translation>Reinicie el programa principal...</translation>
    </message>
    <message>
        <source>Finished downloading</source>
        <translation>Descarga finalizada</translation>
    </message>
    <message>
        <source>External Scheduler is only used if you plan to schedule submissions with the program closed.<byte value="xd"/>Download Scheduler now?</source>
        <translation>El programador externo solo se utiliza si desea programar envíos con el programa cerrado.<byte value="xd"/>¿Desea descargar el programador ahora?</translation>
    </message>
    <message>
        <source>Incorrect Username or Password.</source>
        <translation>Nombre de usuario o contraseña incorrectos.</translation>
    </message>
    <message>
        <source>Incorrect Hostname (%1)</source>
        <translation>Nombre de servidor incorrecto (%1)</translation>
    </message>
    <message>
        <source>No file:%1</source>
        <translation>No se encuentra el archivo: %1</translation>
    </message>
    <message>
        <source>Connected, - Downloading file</source>
        <translation>Conectado - Descargando archivo</translation>
    </message>
    <message>
        <source>Not a valid table: %1</source>
        <translation>No es una tabla válida: %1</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Updated.</source>
        <translation>Actualizado.</translation>
    </message>
    <message>
        <source>The update server could not be reached (%1).</source>
        <translation>No se pudo acceder al servidor de actualizaciones (%1).</translation>
    </message>
    <message>
        <source>The update is not signed by the update key.</source>
        <translation>La actualización no está firmada con la clave de actualización.</translation>
    </message>
    <message>
        <source>The update's list of files is damaged.</source>
        <translation>La lista de archivos de la actualización está dañada.</translation>
    </message>
    <message>
        <source>Update failed.</source>
        <translation>La actualización ha fallado.</translation>
    </message>
    <message>
        <source>The database was not changed.</source>
        <translation>La base de datos no se ha modificado.</translation>
    </message>
    <message>
        <source>The update lists no system.pdb.</source>
        <translation>La actualización no incluye system.pdb.</translation>
    </message>
    <message>
        <source>Not downloaded: %1</source>
        <translation>No descargado: %1</translation>
    </message>
    <message>
        <source>Not the published file (its SHA-256 differs from the signed list): %1</source>
        <translation>No es el archivo publicado (su SHA-256 difiere de la lista firmada): %1</translation>
    </message>
    <message>
        <source>The database could not be replaced.</source>
        <translation>No se pudo reemplazar la base de datos.</translation>
    </message>
    <message>
        <source>%1 is not in the update's signed list.</source>
        <translation>%1 no está en la lista firmada de la actualización.</translation>
    </message>
    <message>
        <source>The program was not changed.</source>
        <translation>El programa no se ha modificado.</translation>
    </message>
    <message>
        <source>The downloaded program update does not match the update's signed list and was deleted.</source>
        <translation>La actualización del programa descargada no coincide con la lista firmada de la actualización y se ha borrado.</translation>
    </message>
    <message>
        <source>Nothing was downloaded.</source>
        <translation>No se ha descargado nada.</translation>
    </message>
</context>
<context>
    <name>TfmWizardFTPUpLoader</name>
    <message>
        <source>Enter FTP host name.</source>
        <translation>Introduzca el nombre del servidor FTP.</translation>
    </message>
    <message>
        <source>Enter file or directory name.</source>
        <translation>Introduzca el nombre de un archivo o directorio.</translation>
    </message>
    <message>
        <source>Incorrect FTP Settings.</source>
        <translation>La configuración FTP no es correcta.</translation>
    </message>
    <message>
        <source>Populate from Projects</source>
        <translation>Rellenar desde proyecto</translation>
    </message>
    <message>
        <source>Browse FTP directories</source>
        <translation>Examinar directorios FTP</translation>
    </message>
    <message>
        <source>Enter the FTP account of your web server.</source>
        <translation>Introduzca la cuenta FTP de su servidor web.</translation>
    </message>
    <message>
        <source>FTP host</source>
        <translation>Servidor FTP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Remote path</source>
        <translation>Ruta remota</translation>
    </message>
    <message>
        <source>Binary.</source>
        <translation>Binario.</translation>
    </message>
    <message>
        <source>Passive.</source>
        <translation>Pasivo.</translation>
    </message>
    <message>
        <source>Binary transfers send the files byte for byte; leave it ticked for pictures and archives.</source>
        <translation>Las transferencias binarias envían los archivos byte a byte; déjelo marcado para imágenes y archivos comprimidos.</translation>
    </message>
    <message>
        <source>Passive mode lets the program open the data connections; use it behind a firewall or router.</source>
        <translation>El modo pasivo permite que el programa abra las conexiones de datos; úselo detrás de un cortafuegos o un router.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Directorio</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>What do you want to upload?</source>
        <translation>¿Qué desea subir?</translation>
    </message>
    <message>
        <source>Press "Finish": the FTP Uploader page connects with these settings and shows your files. Drag files or folders onto the remote file list to upload them.</source>
        <translation>Pulse «Finalizar»: la página Subida FTP se conecta con esta configuración y muestra sus archivos. Arrastre archivos o carpetas a la lista de archivos remotos para subirlos.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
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
        <source>Wizard: FTP UpLoader - Step %1 of 4</source>
        <translation>Asistente: subida FTP - Paso %1 de 4</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>HTML, HTM, XHTML files (*.html *.htm *.xhtml);;All files (*)</source>
        <translation>Archivos HTML, HTM, XHTML (*.html *.htm *.xhtml);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
</context>
<context>
    <name>TfrmFTPBrowse</name>
    <message>
        <source>Hostname</source>
        <translation>Nombre del servidor</translation>
    </message>
    <message>
        <source>Enter the hostname.</source>
        <translation>Introduzca el nombre del servidor.</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Identificador de usuario</translation>
    </message>
    <message>
        <source>Enter the user id.</source>
        <translation>Introduzca el identificador de usuario.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Enter the password.</source>
        <translation>Introduzca la contraseña.</translation>
    </message>
    <message>
        <source>Create Directory</source>
        <translation>Crear directorio</translation>
    </message>
    <message>
        <source>Enter new directory name:</source>
        <translation>Nombre del nuevo directorio:</translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 ?</source>
        <translation>¿Está seguro de que desea eliminar %1?</translation>
    </message>
    <message>
        <source>FTP Browse</source>
        <translation>Examinar FTP</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Disconect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>MkDir</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <source>RmDir</source>
        <translation>Borrar carpeta</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TfrmFTPClient</name>
    <message>
        <source>Make new directory</source>
        <translation>Crear directorio nuevo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Upload folder %1 and all files of this folder?</source>
        <translation>¿Desea subir la carpeta %1 y todos los archivos que contiene?</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binario</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>Pasivo</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>MkDir</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <source>RmDir</source>
        <translation>Borrar carpeta</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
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
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Remoto</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>No active connection</source>
        <translation>Sin conexión activa</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Conectando con %1 ...</translation>
    </message>
    <message>
        <source>ERROR - %1</source>
        <translation>ERROR - %1</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Conectado con %1</translation>
    </message>
    <message>
        <source>Uploading %1 ...</source>
        <translation>Subiendo %1 ...</translation>
    </message>
    <message>
        <source>ERROR - %1: %2</source>
        <translation>ERROR - %1: %2</translation>
    </message>
</context>
<context>
    <name>TfrmUdater</name>
    <message>
        <source>Online</source>
        <translation>En línea</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Update refreshes the engine database from the update server. A new program is taken only when it carries the update key's signature; it replaces this one when the program closes.</source>
        <translation>La actualización renueva la base de datos de buscadores desde el servidor de actualizaciones. Un programa nuevo solo se acepta si lleva la firma de la clave de actualización; sustituye a este cuando se cierra el programa.</translation>
    </message>
</context>
<context>
    <name>TpnFTPUploader</name>
    <message>
        <source>Populate from Projects</source>
        <translation>Rellenar desde proyecto</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>TpnUpdater</name>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Terminate base update</source>
        <translation>Detener actualización</translation>
    </message>
    <message>
        <source>Download external Scheduler</source>
        <translation>Descargar programador</translation>
    </message>
    <message>
        <source>Download main program update</source>
        <translation>Descargar nuevo programa</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
</TS>
