<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ProjectChooser</name>
    <message>
        <source>Choose project</source>
        <translation>Elegir proyecto</translation>
    </message>
</context>
<context>
    <name>TAnalyzerPage</name>
    <message>
        <source>Density Analyzer</source>
        <translation>Analizador de densidad</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
</context>
<context>
    <name>TFormMetaUploader</name>
    <message>
        <source>FTP Uploader</source>
        <translation>Subida FTP</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Servidor:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Ruta:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>Pasivo</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binario</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Error list</source>
        <translation>Lista de errores</translation>
    </message>
    <message>
        <source>No active connection</source>
        <translation>Sin conexión activa</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Populate From Projects</source>
        <translation>Tomar de proyectos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Example: ftp.example.com</source>
        <translation>Ejemplo: ftp.example.com</translation>
    </message>
    <message>
        <source>Example: /home/webdocs</source>
        <translation>Ejemplo: /home/webdocs</translation>
    </message>
</context>
<context>
    <name>TFormWait</name>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TFormWizardMTU</name>
    <message>
        <source>Please indicate the HTML file.</source>
        <translation>Indique el archivo HTML.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Please fill in at least one keyword.</source>
        <translation>Introduzca al menos una palabra clave.</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
    <message>
        <source>Choose the HTML file whose meta tags you want to rewrite.</source>
        <translation>Elija el archivo HTML cuyas metaetiquetas desea reescribir.</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Fill Meta Tag Attributes with existing values</source>
        <translation>Tomar los valores de las metaetiquetas existentes</translation>
    </message>
    <message>
        <source>Show me a preview of the revised page.</source>
        <translation>Mostrar una vista previa de la página revisada.</translation>
    </message>
    <message>
        <source>The HTML file as loaded.</source>
        <translation>El archivo HTML tal como se cargó.</translation>
    </message>
    <message>
        <source>Enter the keywords of the page, one at a time.</source>
        <translation>Introduzca las palabras clave de la página, de una en una.</translation>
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
        <source>Populate from Projects</source>
        <translation>Tomar de proyectos</translation>
    </message>
    <message>
        <source>Enter the author and the description of the page.</source>
        <translation>Introduzca el autor y la descripción de la página.</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Insert robots Meta Tags</source>
        <translation>Insertar metaetiquetas robots</translation>
    </message>
    <message>
        <source>Preview the HTML after inserting meta tags</source>
        <translation>Vista previa del HTML tras insertar las metaetiquetas</translation>
    </message>
    <message>
        <source>The HTML file with the new meta tags.</source>
        <translation>El archivo HTML con las nuevas metaetiquetas.</translation>
    </message>
    <message>
        <source>What would you like to do with the revised page?</source>
        <translation>¿Qué desea hacer con la página revisada?</translation>
    </message>
    <message>
        <source>Only fill in the Meta Tag Utility fields</source>
        <translation>Solo rellenar los campos de la utilidad de metaetiquetas</translation>
    </message>
    <message>
        <source>Save them to my Hard Drive, I will upload them later.</source>
        <translation>Guardarla en mi disco duro; la subiré más tarde.</translation>
    </message>
    <message>
        <source>Upload them now to my web server.(recommended)</source>
        <translation>Subirla ahora a mi servidor web. (recomendado)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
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
        <source>Wizard: Meta Tag Utility.  Step %1 of %2</source>
        <translation>Asistente: utilidad de metaetiquetas.  Paso %1 de %2</translation>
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
</context>
<context>
    <name>TfmAnalizMain</name>
    <message>
        <source>Please enter path to analyzed file.</source>
        <translation>Introduzca la ruta del archivo que desea analizar.</translation>
    </message>
    <message>
        <source>Incorrect URL.</source>
        <translation>URL incorrecta.</translation>
    </message>
    <message>
        <source>Incorrect path for analyzed file.</source>
        <translation>Ruta incorrecta del archivo analizado.</translation>
    </message>
    <message>
        <source>Incorrect path for compared file.</source>
        <translation>Ruta incorrecta del archivo comparado.</translation>
    </message>
    <message>
        <source>The stop word list %1 could not be read; stop words are counted too.</source>
        <translation>No se pudo leer la lista de palabras vacías %1; también se cuentan las palabras vacías.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Analyze:</source>
        <translation>Analizar:</translation>
    </message>
    <message>
        <source>Compare with:</source>
        <translation>Comparar con:</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>Show top </source>
        <translation>Mostrar las </translation>
    </message>
    <message>
        <source>keywords </source>
        <translation>primeras palabras clave </translation>
    </message>
    <message>
        <source>Page title</source>
        <translation>Título de la página</translation>
    </message>
    <message>
        <source>Meta keywords</source>
        <translation>Metapalabras clave</translation>
    </message>
    <message>
        <source>Meta description</source>
        <translation>Metadescripción</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Cuerpo</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Count only words that occur more than once</source>
        <translation>Contar solo las palabras que aparecen más de una vez</translation>
    </message>
    <message>
        <source>Analyze only single word phrases</source>
        <translation>Analizar solo palabras sueltas</translation>
    </message>
    <message>
        <source>Allow the hyphen (-) character to join words</source>
        <translation>Permitir que el guion (-) una palabras</translation>
    </message>
    <message>
        <source>Allow the underscore (_) character to join words</source>
        <translation>Permitir que el guion bajo (_) una palabras</translation>
    </message>
    <message>
        <source>Allow the slash (/) character to join words</source>
        <translation>Permitir que la barra (/) una palabras</translation>
    </message>
    <message>
        <source>Ignore numeric words</source>
        <translation>Omitir números</translation>
    </message>
    <message>
        <source>Ignore words with embedded numbers</source>
        <translation>Omitir palabras que contienen cifras</translation>
    </message>
    <message>
        <source>Use our default stop word list</source>
        <translation>Usar nuestra lista de palabras vacías</translation>
    </message>
    <message>
        <source>Ignore words of </source>
        <translation>Omitir palabras de </translation>
    </message>
    <message>
        <source>characters in length or less.</source>
        <translation>caracteres o menos.</translation>
    </message>
    <message>
        <source>Listed words</source>
        <translation>Palabras de la lista</translation>
    </message>
    <message>
        <source>Ignore listed words</source>
        <translation>Omitir las palabras de la lista</translation>
    </message>
    <message>
        <source>Include only listed words</source>
        <translation>Incluir solo las palabras de la lista</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Analyzer is working.<byte value="xd"/>
Please wait.</source>
        <translation>El analizador está trabajando.<byte value="xd"/>
Espere, por favor.</translation>
    </message>
</context>
<context>
    <name>TfmResults</name>
    <message>
        <source>Cannot write %1.</source>
        <translation>No se puede escribir %1.</translation>
    </message>
    <message>
        <source>Total Words: </source>
        <translation>Total de palabras: </translation>
    </message>
    <message>
        <source>2 Word Phrases: </source>
        <translation>Frases de 2 palabras: </translation>
    </message>
    <message>
        <source>3 Word Phrases: </source>
        <translation>Frases de 3 palabras: </translation>
    </message>
    <message>
        <source>Save Results</source>
        <translation>Guardar resultados</translation>
    </message>
    <message>
        <source>Report for %1</source>
        <translation>Informe de %1</translation>
    </message>
    <message>
        <source>%1%2 Occurrences : %3</source>
        <translation>%1%2 Apariciones: %3</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Veces</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densidad</translation>
    </message>
    <message>
        <source>Filtered Page Entities</source>
        <translation>Elementos filtrados de la página</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>MetaKeywords</source>
        <translation>Metapalabras clave</translation>
    </message>
    <message>
        <source>MetaDescription</source>
        <translation>Metadescripción</translation>
    </message>
    <message>
        <source>[First page] - %1</source>
        <translation>[Primera página] - %1</translation>
    </message>
    <message>
        <source>[Second page] - %1</source>
        <translation>[Segunda página] - %1</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
</context>
<context>
    <name>TfmWizardAnalizer</name>
    <message>
        <source>Please fill URL.</source>
        <translation>Introduzca la URL.</translation>
    </message>
    <message>
        <source>Please fill local file.</source>
        <translation>Indique el archivo local.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Local File</source>
        <translation>Archivo local</translation>
    </message>
    <message>
        <source>Analyze a page by:</source>
        <translation>Analizar una página por:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Local file:</source>
        <translation>Archivo local:</translation>
    </message>
    <message>
        <source>Compare with (optional):</source>
        <translation>Comparar con (opcional):</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Run Density Analyzer</source>
        <translation>Ejecutar el analizador de densidad</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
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
        <source>Wizard: Density analyzer - Step %1 of 5</source>
        <translation>Asistente: analizador de densidad - Paso %1 de 5</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
</context>
<context>
    <name>TfrmExtact</name>
    <message>
        <source>Enter Site URL.</source>
        <translation>Introduzca la URL del sitio.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Extract Settings</source>
        <translation>Extraer ajustes</translation>
    </message>
    <message>
        <source>Extract from:</source>
        <translation>Extraer de:</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Local File</source>
        <translation>Archivo local</translation>
    </message>
    <message>
        <source>Browse files list</source>
        <translation>Examinar archivos</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Extraer</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Terminate process</source>
        <translation>Detener el proceso</translation>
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
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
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
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>HTML (*.html *.htm);;All (*)</source>
        <translation>HTML (*.html *.htm);;Todos (*)</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Extrayendo</translation>
    </message>
</context>
<context>
    <name>TfrmMeta</name>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>No se puede crear el archivo «%1».</translation>
    </message>
    <message>
        <source>Cannot create a temporary folder.</source>
        <translation>No se puede crear una carpeta temporal.</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
    <message>
        <source>Load original HTML file</source>
        <translation>Cargar el archivo HTML original</translation>
    </message>
    <message>
        <source>Fill Meta Tag Attributes with existing values</source>
        <translation>Tomar los valores de las metaetiquetas existentes</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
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
        <source>Populate from Projects</source>
        <translation>Tomar de proyectos</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Insert robots Meta Tags</source>
        <translation>Insertar metaetiquetas robots</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>Subida FTP</translation>
    </message>
    <message>
        <source>Original HTML</source>
        <translation>HTML original</translation>
    </message>
    <message>
        <source>Modified HTML</source>
        <translation>HTML modificado</translation>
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
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>HTM files (*.htm);;All files (*)</source>
        <translation>Archivos HTM (*.htm);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>TpnAnalyzer</name>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>Start analysis</source>
        <translation>Iniciar el análisis</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>TpnMetaTag</name>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Insert Meta
Tag</source>
        <translation>Insertar
metaetiquetas</translation>
    </message>
    <message>
        <source>Start Meta tag Utility</source>
        <translation>Iniciar la utilidad de metaetiquetas</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>Subida FTP</translation>
    </message>
    <message>
        <source>FTP upload modified file </source>
        <translation>Subir por FTP el archivo modificado </translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
</TS>
