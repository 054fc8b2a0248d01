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
        <translation>No hay plantillas. No se pueden generar páginas puerta.</translation>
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
    <message>
        <source>Cannot read the site audit %1.</source>
        <translation>No se puede leer la auditoría del sitio %1.</translation>
    </message>
</context>
<context>
    <name>LargeReport</name>
    <message>
        <source>Create E-Mail Report</source>
        <translation>Crear informe de correo</translation>
    </message>
    <message>
        <source>Create Text Report</source>
        <translation>Crear informe de texto</translation>
    </message>
    <message>
        <source>Create HTML Report</source>
        <translation>Crear informe HTML</translation>
    </message>
    <message>
        <source>Create Text Only Report</source>
        <translation>Crear solo informe de texto</translation>
    </message>
    <message>
        <source>Skip HTML Report</source>
        <translation>Omitir informe HTML</translation>
    </message>
    <message>
        <source>Skip E-Mail Report</source>
        <translation>Omitir informe de correo</translation>
    </message>
    <message>
        <source>Skip Text Report</source>
        <translation>Omitir informe de texto</translation>
    </message>
    <message>
        <source>You are about to generate a large report that contains a substantial amount of data. Generating a report of this size will take several minutes to compile, and requires as much free RAM and system resources as possible. If you do not have adequate resources, the report generation could fail. We recommend closing any other open programs at this time, or viewing a &quot;Text Only&quot; report, which requires less resources.</source>
        <translation>Está a punto de generar un informe grande que contiene una cantidad considerable de datos. Generar un informe de este tamaño tardará varios minutos y requiere tanta memoria RAM libre y tantos recursos del sistema como sea posible. Si no dispone de recursos suficientes, la generación del informe podría fallar. Le recomendamos cerrar ahora cualquier otro programa abierto o ver un informe «Solo texto», que requiere menos recursos.</translation>
    </message>
    <message>
        <source>You are about to generate a large report that contains a substantial amount of data. Generating a report of this size will take several minutes to compile, and requires as much free RAM and system resources as possible. If you do not have adequate resources, the report generation could fail. We recommend closing any other open programs at this time.</source>
        <translation>Está a punto de generar un informe grande que contiene una cantidad considerable de datos. Generar un informe de este tamaño tardará varios minutos y requiere tanta memoria RAM libre y tantos recursos del sistema como sea posible. Si no dispone de recursos suficientes, la generación del informe podría fallar. Le recomendamos cerrar ahora cualquier otro programa abierto.</translation>
    </message>
    <message>
        <source>Cancel Report</source>
        <translation>Cancelar informe</translation>
    </message>
</context>
<context>
    <name>ReportKind</name>
    <message>
        <source>Full Report</source>
        <translation>Informe completo</translation>
    </message>
    <message>
        <source>This report details complete information for this project, including;<byte value="xd"/>
Project data, ranking report, submission report, and engine listings.</source>
        <translation>Este informe detalla toda la información de este proyecto, incluidos:<byte value="xd"/>
los datos del proyecto, el informe de posicionamiento, el informe de altas y la lista de buscadores.</translation>
    </message>
    <message>
        <source>Last Submission Report</source>
        <translation>Informe de la última alta</translation>
    </message>
    <message>
        <source>The report includes the complete information on the last submission results of the current project.</source>
        <translation>El informe incluye toda la información sobre los resultados de la última alta del proyecto actual.</translation>
    </message>
    <message>
        <source>Ranking Report</source>
        <translation>Informe de posicionamiento</translation>
    </message>
    <message>
        <source>The report contains the full information on the ranking results of the selected project.</source>
        <translation>El informe contiene toda la información sobre los resultados de posicionamiento del proyecto seleccionado.</translation>
    </message>
    <message>
        <source>Project Data Report</source>
        <translation>Informe de datos del proyecto</translation>
    </message>
    <message>
        <source>This report contains the Project Settings data. It does not contain any information on submission or ranking.</source>
        <translation>Este informe contiene los datos de la configuración del proyecto. No contiene información sobre altas ni posicionamiento.</translation>
    </message>
    <message>
        <source>Promotional Resources</source>
        <translation>Recursos promocionales</translation>
    </message>
    <message>
        <source>The report contains the list of available search engines with their short description.</source>
        <translation>El informe contiene la lista de buscadores disponibles con una breve descripción.</translation>
    </message>
</context>
<context>
    <name>TFormChooseDWProject</name>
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
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Large icons</source>
        <translation>Iconos grandes</translation>
    </message>
    <message>
        <source>Small icons</source>
        <translation>Iconos pequeños</translation>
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
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TFormDoorWay</name>
    <message>
        <source>No templates. Cannot generate doorway pages.</source>
        <translation>No hay plantillas. No se pueden generar páginas puerta.</translation>
    </message>
    <message>
        <source>Directory does not exist. Check the &apos;Save to local directory&apos; field.</source>
        <translation>El directorio no existe. Compruebe el campo &apos;Guardar en directorio local&apos;.</translation>
    </message>
    <message>
        <source>Cannot create a temporary folder for the upload.</source>
        <translation>No se puede crear una carpeta temporal para la subida.</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Sitio</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Keywords and phrases</source>
        <translation>Palabras clave y frases</translation>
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
        <source>One key phrase per line</source>
        <translation>Una frase clave por línea</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Palabras clave:</translation>
    </message>
    <message>
        <source>Key phrases:</source>
        <translation>Frases clave:</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Direcciones</translation>
    </message>
    <message>
        <source>Text before site URL:</source>
        <translation>Texto antes de la URL del sitio:</translation>
    </message>
    <message>
        <source>Site URL:</source>
        <translation>URL del sitio:</translation>
    </message>
    <message>
        <source>Doorway pages URL:</source>
        <translation>URL de las páginas puerta:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>To local directory</source>
        <translation>A un directorio local</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Add generated pages to the submission URLs</source>
        <translation>Añadir las páginas generadas a las URL de alta</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Populate from projects</source>
        <translation>Rellenar desde un proyecto</translation>
    </message>
    <message>
        <source>Doorway pages count:</source>
        <translation>Número de páginas puerta:</translation>
    </message>
    <message>
        <source>Save to local directory:</source>
        <translation>Guardar en directorio local:</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Generating Doorway Page(s)</source>
        <translation>Generando página(s) puerta</translation>
    </message>
    <message>
        <source>%1 DoorWay Pages have generated</source>
        <translation>Se han generado %1 páginas puerta</translation>
    </message>
</context>
<context>
    <name>TFormGenerationProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TFormReportSender</name>
    <message>
        <source>Incorrect email address</source>
        <translation>Dirección de correo electrónico incorrecta</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Enter the &quot;From&quot;: address for the e-mail report</source>
        <translation>Introduzca la dirección del remitente («De») para el informe por correo</translation>
    </message>
    <message>
        <source>Enter the &quot;From&quot;: name for the e-mail report</source>
        <translation>Introduzca el nombre del remitente («De») para el informe por correo</translation>
    </message>
</context>
<context>
    <name>TFormReportWarning</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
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
    <message>
        <source>Site title:</source>
        <translation>Título del sitio:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Who the pages are about</source>
        <translation>De quién tratan las páginas</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Key phrases (one per line):</source>
        <translation>Frases clave (una por línea):</translation>
    </message>
    <message>
        <source>What the pages say</source>
        <translation>Qué dicen las páginas</translation>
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
        <source>Keywords the pages are built around</source>
        <translation>Palabras clave en torno a las que se crean las páginas</translation>
    </message>
    <message>
        <source>Text before site URL:</source>
        <translation>Texto antes de la URL del sitio:</translation>
    </message>
    <message>
        <source>Site URL:</source>
        <translation>URL del sitio:</translation>
    </message>
    <message>
        <source>Doorway pages URL:</source>
        <translation>URL de las páginas puerta:</translation>
    </message>
    <message>
        <source>Where the pages point and where they will live</source>
        <translation>Adónde apuntan las páginas y dónde se alojarán</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>To local directory</source>
        <translation>A un directorio local</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Add generated pages to the submission URLs</source>
        <translation>Añadir las páginas generadas a las URL de alta</translation>
    </message>
    <message>
        <source>Doorway pages count:</source>
        <translation>Número de páginas puerta:</translation>
    </message>
    <message>
        <source>Save to local directory:</source>
        <translation>Guardar en directorio local:</translation>
    </message>
    <message>
        <source>How many pages and where to put them</source>
        <translation>Cuántas páginas y dónde guardarlas</translation>
    </message>
    <message>
        <source>Run Dooway Page Generator</source>
        <translation>Ejecutar el generador de páginas puerta</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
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
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Wizard: DoorWay Pages Generator.  Step %1 of 6</source>
        <translation>Asistente: generador de páginas puerta.  Paso %1 de 6</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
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
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Texto plano</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>One address per line</source>
        <translation>Una dirección por línea</translation>
    </message>
    <message>
        <source>Send scheduler report email</source>
        <translation>Enviar el informe del programador por correo</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Generar informe</translation>
    </message>
    <message>
        <source>Available Reports</source>
        <translation>Informes disponibles</translation>
    </message>
    <message>
        <source>Save reports to:</source>
        <translation>Guardar informes en:</translation>
    </message>
    <message>
        <source>Personal info</source>
        <translation>Datos personales</translation>
    </message>
    <message>
        <source>Company name:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Home site URL:</source>
        <translation>URL del sitio:</translation>
    </message>
    <message>
        <source>Logo (GIF or JPEG):</source>
        <translation>Logotipo (GIF o JPEG):</translation>
    </message>
    <message>
        <source>Clients info</source>
        <translation>Datos del cliente</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Provincia:</translation>
    </message>
    <message>
        <source>Zip:</source>
        <translation>C. P.:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>Send E-Mail reports to</source>
        <translation>Enviar informes por correo electrónico a</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>Pictures (*.gif *.jpg *.jpeg)</source>
        <translation>Imágenes (*.gif *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Generating Report(s)</source>
        <translation>Generando informe(s)</translation>
    </message>
    <message>
        <source>Generating Text Report</source>
        <translation>Generando informe de texto</translation>
    </message>
    <message>
        <source>Generating Email Report</source>
        <translation>Generando informe de correo</translation>
    </message>
    <message>
        <source>Sending Email Report</source>
        <translation>Enviando informe de correo</translation>
    </message>
    <message>
        <source>Generating HTML Report</source>
        <translation>Generando informe HTML</translation>
    </message>
    <message>
        <source>Report(s) have generated</source>
        <translation>Informe(s) generado(s)</translation>
    </message>
</context>
<context>
    <name>TpnDoorway</name>
    <message>
        <source>Generate</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Launching the wizard will take you step-by-step <byte value="xd"/>
through making doorway pages</source>
        <translation>El asistente le guiará paso a paso <byte value="xd"/>
por la creación de páginas puerta</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
</TS>
