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
        <source>The spider utility is used to gather a list all of the Web pages on your web site. The process of gathering all your URLs and preparing them for submission is known as &quot;spidering&quot; your site. By running this utility, you can quickly gather a complete URL list to submit.</source>
        <translation>La araña sirve para reunir una lista de todas las páginas web de su sitio. Reunir todas sus URL y prepararlas para darlas de alta se llama &quot;rastrear&quot; su sitio. Con esta utilidad obtendrá rápidamente una lista completa de URL para dar de alta.</translation>
    </message>
    <message>
        <source>From remote site</source>
        <translation>Desde el sitio remoto</translation>
    </message>
    <message>
        <source>From local file </source>
        <translation>Desde un archivo local </translation>
    </message>
    <message>
        <source>Fill in the site URL<byte value="xd"/>
As a rule it should be the site`s main page</source>
        <translation>Introduzca la URL del sitio.<byte value="xd"/>
Por lo general, debe ser la página principal del sitio.</translation>
    </message>
    <message>
        <source>Fill in the path to the HTML page on the local disc and the basic URL in it</source>
        <translation>Introduzca la ruta de la página HTML en el disco local y su URL base</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>URL base</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>HTML files (*.htm *.html);;All files (*)</source>
        <translation>Archivos HTML (*.htm *.html);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Indicate the needed extension of the pages in URL(s) in order to conduct the spidering process. If no extension is provided, the spider will work with URL(s)  which do not have the path to the file</source>
        <translation>Indique las extensiones de las páginas en las URL que debe seguir la araña. Si no se indica ninguna extensión, la araña trabajará con las URL que no contienen la ruta a un archivo</translation>
    </message>
    <message>
        <source>Indicate the spidering process properties</source>
        <translation>Indique las propiedades del rastreo</translation>
    </message>
    <message>
        <source>Maximum number of links</source>
        <translation>Número máximo de enlaces</translation>
    </message>
    <message>
        <source>Maximum depth of site overview</source>
        <translation>Profundidad máxima del rastreo</translation>
    </message>
    <message>
        <source>Check to include foreign references for spidering</source>
        <translation>Seguir también los enlaces a otros sitios</translation>
    </message>
    <message>
        <source>To start spidering immediately, tick the <byte value="xd"/>
appropriate place and press the FINISH button.</source>
        <translation>Para iniciar el rastreo de inmediato, marque la <byte value="xd"/>
casilla y pulse el botón FINALIZAR.</translation>
    </message>
    <message>
        <source>Start Spider</source>
        <translation>Iniciar la araña</translation>
    </message>
    <message>
        <source>Wizard: Spider.  Step %1 of 5</source>
        <translation>Asistente: araña.  Paso %1 de 5</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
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
    <message>
        <source>Spider settings</source>
        <translation>Ajustes de la araña</translation>
    </message>
    <message>
        <source>Start URL</source>
        <translation>URL inicial</translation>
    </message>
    <message>
        <source>Use local</source>
        <translation>Usar copia local</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>URL base</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Use foreign links</source>
        <translation>Seguir enlaces externos</translation>
    </message>
    <message>
        <source>Maximum Links</source>
        <translation>Máx. enlaces</translation>
    </message>
    <message>
        <source>Levels for spider</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Extensions:</source>
        <translation>Extensiones:</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Marcar todas</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Desmarcar todas</translation>
    </message>
    <message>
        <source>Add and Spider URL</source>
        <translation>Añadir y rastrear URL</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Add URL manually</source>
        <translation>Añadir URL a mano</translation>
    </message>
    <message>
        <source>Delete URL(s)</source>
        <translation>Eliminar URL</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Eliminar todas</translation>
    </message>
    <message>
        <source>Spider Wizard</source>
        <translation>Asistente de la araña</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Start Submitting</source>
        <translation>Empezar a dar de alta</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>URLs (Pages found: %1)</source>
        <translation>URL (páginas encontradas: %1)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>HTML files (*.htm *.html);;All files (*)</source>
        <translation>Archivos HTML (*.htm *.html);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Errors. Request done!</source>
        <translation>Errores. ¡Proceso terminado!</translation>
    </message>
    <message>
        <source>Request done!</source>
        <translation>¡Proceso terminado!</translation>
    </message>
    <message>
        <source>Terminated.</source>
        <translation>Detenido.</translation>
    </message>
</context>
<context>
    <name>TSpiderThread</name>
    <message>
        <source>URL with error: %1</source>
        <translation>URL con errores: %1</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Procesando...</translation>
    </message>
    <message>
        <source>Can&apos;t get %1 ! Will be skipped!</source>
        <translation>No se puede obtener %1. ¡Se omitirá!</translation>
    </message>
    <message>
        <source>An error occured while connecting server%1</source>
        <extracomment>%1 is the failure&apos;s own (English) text, glued to the sentence.</extracomment>
        <translation>Error al conectar con el servidor%1</translation>
    </message>
    <message>
        <source>An error occured while connecting server</source>
        <translation>Error al conectar con el servidor</translation>
    </message>
    <message>
        <source>Processing host %1</source>
        <translation>Procesando el servidor %1</translation>
    </message>
    <message>
        <source>Resolving host</source>
        <translation>Resolviendo el servidor</translation>
    </message>
    <message>
        <source>Connecting host</source>
        <translation>Conectando con el servidor</translation>
    </message>
    <message>
        <source>Host connected</source>
        <translation>Servidor conectado</translation>
    </message>
    <message>
        <source>Retrieving data</source>
        <translation>Recibiendo datos</translation>
    </message>
    <message>
        <source>Processing page</source>
        <translation>Procesando la página</translation>
    </message>
</context>
</TS>
