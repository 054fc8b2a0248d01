<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>StartUp</name>
    <message>
        <source>ENGLISH</source>
        <translation>ENGLISH</translation>
    </message>
    <message>
        <source>The scheduler for this program is already running.
<byte value="xd"/>You can close scheduler and use internal scheduler of the program.</source>
        <translation>El programador de este programa ya se está ejecutando.
<byte value="xd"/>Puede cerrar el programador y usar el programador interno del programa.</translation>
    </message>
    <message>
        <source>One copy of this program already running.</source>
        <translation>Ya se está ejecutando una copia de este programa.</translation>
    </message>
    <message>
        <source>Please close some programs and re-open this program again.
<byte value="xd"/>You do not have enough available resources on this computer to run this program.
<byte value="xd"/>You have &lt;res&gt;% free System resources
<byte value="xd"/>You need at least 30% System resources</source>
        <translation>Cierre algunos programas y vuelva a abrir este programa.
<byte value="xd"/>Este equipo no tiene recursos suficientes disponibles para ejecutar este programa.
<byte value="xd"/>Tiene un &lt;res&gt;% de recursos del sistema libres
<byte value="xd"/>Necesita al menos un 30% de recursos del sistema</translation>
    </message>
    <message>
        <source>The program cannot start: %1</source>
        <translation>El programa no puede iniciarse: %1</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Listo.</translation>
    </message>
    <message>
        <source>Do you want to start external scheduler now?</source>
        <translation>¿Desea iniciar ahora el programador externo?</translation>
    </message>
    <message>
        <source>You need download scheduler program<byte value="xd"/>
Please go to Updater and click on button</source>
        <translation>Debe descargar el programa programador.<byte value="xd"/>
Vaya al Actualizador y haga clic en el botón.</translation>
    </message>
    <message>
        <source>File Scheduler.exe not found.</source>
        <translation>No se encontró el archivo Scheduler.exe.</translation>
    </message>
</context>
<context>
    <name>TFrameSheduler</name>
    <message>
        <source>the external scheduler (process %1) holds the task table and runs the tasks.</source>
        <translation>el programador externo (proceso %1) tiene la tabla de tareas y ejecuta las tareas.</translation>
    </message>
</context>
<context>
    <name>TfmSpider</name>
    <message>
        <source>Project
Functions</source>
        <translation>Funciones
del proyecto</translation>
    </message>
    <message>
        <source>Project functions</source>
        <translation>Funciones del proyecto</translation>
    </message>
    <message>
        <source>Project Settings</source>
        <translation>Configuración del proyecto</translation>
    </message>
    <message>
        <source>Advanced Submission Tools</source>
        <translation>Altas avanzadas</translation>
    </message>
    <message>
        <source>Manual/Paid 
Submit</source>
        <translation>Alta manual/
de pago</translation>
    </message>
    <message>
        <source>Manual Submit</source>
        <translation>Alta manual</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Search engines</source>
        <translation>Buscadores</translation>
    </message>
    <message>
        <source>Linkage</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>&amp;Projects</source>
        <translation>&amp;Proyectos</translation>
    </message>
    <message>
        <source>&amp;Wizards</source>
        <translation>&amp;Asistentes</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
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
        <source>Save Now</source>
        <translation>Guardar ahora</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Import previous sessions</source>
        <translation>Importar sesiones anteriores</translation>
    </message>
    <message>
        <source>Backup projects</source>
        <translation>Copia de seguridad de proyectos</translation>
    </message>
    <message>
        <source>Restore projects</source>
        <translation>Restaurar proyectos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Support Form</source>
        <translation>Formulario de soporte</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Project settings</source>
        <translation>Configuración del proyecto</translation>
    </message>
    <message>
        <source>System options</source>
        <translation>Opciones del sistema</translation>
    </message>
    <message>
        <source>Backup (*.pdz)</source>
        <translation>Copia de seguridad (*.pdz)</translation>
    </message>
    <message>
        <source>Backup completed in %1</source>
        <translation>Copia de seguridad completada en %1</translation>
    </message>
    <message>
        <source>Restore failed: nothing was changed.
%1</source>
        <translation>La restauración ha fallado: no se ha cambiado nada.
%1</translation>
    </message>
    <message>
        <source>Restore completed from %1<byte value="xd"/>Must reboot the main program </source>
        <translation>Restauración completada desde %1<byte value="xd"/>Debe reiniciar el programa principal </translation>
    </message>
    <message>
        <source>Do you want to terminate the connection?</source>
        <translation>¿Desea terminar la conexión?</translation>
    </message>
    <message>
        <source>The project could not be saved.

Yes: try to save it again.
No: close without saving (changes since the last save are lost).
Cancel: keep the program open.</source>
        <translation>No se pudo guardar el proyecto.

Sí: intentar guardarlo de nuevo.
No: cerrar sin guardar (se pierden los cambios desde la última vez que se guardó).
Cancelar: mantener el programa abierto.</translation>
    </message>
    <message>
        <source>Density
Analyzer</source>
        <translation>Análisis
de densidad</translation>
    </message>
    <message>
        <source>Keyword density analysis</source>
        <translation>Análisis de densidad de palabras clave</translation>
    </message>
    <message>
        <source>- Compare your URL with your competitors!</source>
        <translation>- ¡Compare su URL con la de sus competidores!</translation>
    </message>
    <message>
        <source>Keyword density analyzer</source>
        <translation>Analizador de densidad de palabras clave</translation>
    </message>
    <message>
        <source>Keyword density analyzer wizard</source>
        <translation>Asistente del analizador de densidad de palabras clave</translation>
    </message>
    <message>
        <source>Meta Tags</source>
        <translation>Metaetiquetas</translation>
    </message>
    <message>
        <source>Meta Tag Utility</source>
        <translation>Utilidad de metaetiquetas</translation>
    </message>
    <message>
        <source>Meta tag utility wizard</source>
        <translation>Asistente de la utilidad de metaetiquetas</translation>
    </message>
    <message>
        <source>FTP
Uploader</source>
        <translation>Subida
FTP</translation>
    </message>
    <message>
        <source>FTP Uploader</source>
        <translation>Subida FTP</translation>
    </message>
    <message>
        <source>FTP upload</source>
        <translation>Subida FTP</translation>
    </message>
    <message>
        <source>No active connection</source>
        <translation>Sin conexión activa</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Actualizador</translation>
    </message>
    <message>
        <source>Doorway
Page
Generator</source>
        <translation>Generador
de páginas
puerta</translation>
    </message>
    <message>
        <source>Doorway Page Generator</source>
        <translation>Generador de páginas puerta</translation>
    </message>
    <message>
        <source>Doorway page generator</source>
        <translation>Generador de páginas puerta</translation>
    </message>
    <message>
        <source>Doorway page generator wizard</source>
        <translation>Asistente del generador de páginas puerta</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Posicionamiento</translation>
    </message>
    <message>
        <source>- This utility will tell you if you rank within top 200 positions!</source>
        <translation>- ¡Esta utilidad le indica si está entre las 200 primeras posiciones!</translation>
    </message>
    <message>
        <source>Ranking wizard</source>
        <translation>Asistente de posicionamiento</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Programador</translation>
    </message>
    <message>
        <source>Scheduler wizard</source>
        <translation>Asistente del programador</translation>
    </message>
    <message>
        <source>Spider</source>
        <translation>Araña</translation>
    </message>
    <message>
        <source>Spider wizard</source>
        <translation>Asistente de la araña</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Dar de alta</translation>
    </message>
    <message>
        <source>Submitter wizard</source>
        <translation>Asistente de alta</translation>
    </message>
</context>
<context>
    <name>TfmSplash</name>
    <message>
        <source>Done.</source>
        <translation>Listo.</translation>
    </message>
</context>
<context>
    <name>TfrmStartUpWiz</name>
    <message>
        <source>Move this window.</source>
        <translation>Mover esta ventana.</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Click on NEW PROJECT to begin a submission!</source>
        <translation>¡Haga clic en NUEVO PROYECTO para empezar un alta!</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Open an existing project file.</source>
        <translation>Abrir un archivo de proyecto existente.</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Dar de alta</translation>
    </message>
    <message>
        <source>Click here to begin submitting a submission project.</source>
        <translation>Haga clic aquí para empezar a dar de alta un proyecto.</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Programador</translation>
    </message>
    <message>
        <source>Put your submissions on Auto-Pilot! Define a schedule to automatically submit a project.</source>
        <translation>¡Ponga sus altas en piloto automático! Defina una programación para dar de alta un proyecto automáticamente.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>This will check with our server and download the latest submissin data.</source>
        <translation>Consulta nuestro servidor y descarga los datos de alta más recientes.</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Posicionamiento</translation>
    </message>
    <message>
        <source>Find out where your site, or your competitors site ranks within the search engines</source>
        <translation>Averigüe en qué posición aparece su sitio, o el de sus competidores, en los buscadores</translation>
    </message>
    <message>
        <source>Doorway Pages</source>
        <translation>Páginas puerta</translation>
    </message>
    <message>
        <source>Create &quot;keyword stuffed pages&quot;, that attract search engines to your site!</source>
        <translation>¡Cree «páginas repletas de palabras clave» que atraigan a los buscadores a su sitio!</translation>
    </message>
    <message>
        <source>Analyzer</source>
        <translation>Analizador</translation>
    </message>
    <message>
        <source>Analyze a competitor&apos;s site to determine how they are getting a top listing.</source>
        <translation>Analice el sitio de un competidor para saber cómo consigue una de las primeras posiciones.</translation>
    </message>
    <message>
        <source>Meta Tags</source>
        <translation>Metaetiquetas</translation>
    </message>
    <message>
        <source>Add Meta Tag&apos;s to your Web pages. This will assist search engines in ranking your Web site. (recommended prior to submitting)</source>
        <translation>Añada metaetiquetas a sus páginas web. Así ayudará a los buscadores a clasificar su sitio web. (recomendado antes de dar de alta)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close this wizard and open last edited project.</source>
        <translation>Cerrar este asistente y abrir el último proyecto editado.</translation>
    </message>
    <message>
        <source>Welcome to the &lt;app&gt; start up menu!</source>
        <translation>¡Bienvenido al menú de inicio de &lt;app&gt;!</translation>
    </message>
    <message>
        <source>Show this start up menu next time</source>
        <translation>Mostrar este menú de inicio la próxima vez</translation>
    </message>
</context>
<context>
    <name>TpnProjectFunction</name>
    <message>
        <source>Create new project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Open a previous project</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Re-name current project</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Save current project</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>Save the project under another name</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>You must save project before rename it!</source>
        <translation>¡Debe guardar el proyecto antes de cambiarle el nombre!</translation>
    </message>
    <message>
        <source> - Rename project</source>
        <translation> - Cambiar el nombre del proyecto</translation>
    </message>
</context>
</TS>
