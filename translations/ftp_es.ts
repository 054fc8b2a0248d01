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
        <source>system.pdb not correctly downloaded!<byte value="xd"/>Please try to download another time</source>
        <translation>¡system.pdb no se descargó correctamente!<byte value="xd"/>Intente descargarlo de nuevo</translation>
    </message>
    <message>
        <source>Before you update your database, would you like to make a backup of your current database?</source>
        <translation>Antes de actualizar la base de datos, ¿desea hacer una copia de seguridad de la base de datos actual?</translation>
    </message>
    <message>
        <source>The downloaded database is damaged (%1); nothing was changed.<byte value="xd"/>Please try to download another time</source>
        <translation>La base de datos descargada está dañada (%1); no se ha modificado nada.<byte value="xd"/>Intente descargarla de nuevo</translation>
    </message>
    <message>
        <source>The database could not be replaced; nothing was changed.</source>
        <translation>No se pudo sustituir la base de datos; no se ha modificado nada.</translation>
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
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Please reboot the main program...</source>
        <translation>Reinicie el programa principal...</translation>
    </message>
    <message>
        <source>The downloaded program update has no valid signature and was deleted.<byte value="xd"/>The program was not changed.</source>
        <translation>La actualización del programa descargada no tiene una firma válida y se ha eliminado.<byte value="xd"/>El programa no se ha modificado.</translation>
    </message>
    <message>
        <source>Finished downloading</source>
        <translation>Descarga finalizada</translation>
    </message>
    <message>
        <source>External Scheduler is only used if you plan to schedule submissions with the program closed.<byte value="xd"/>Download Scheduler now?</source>
        <translation>El programador externo solo se utiliza si desea programar envíos con el programa cerrado.<byte value="xd"/>¿Desea descargar el programador ahora?</translation>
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
</context>
</TS>
