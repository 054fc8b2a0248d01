<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>IndexNowKey</name>
    <message>
        <source>%1 could not be read (%2).</source>
        <translation>No se pudo leer %1 (%2).</translation>
    </message>
    <message>
        <source>%1 answered %2 instead of the key file.</source>
        <translation>%1 respondió %2 en lugar de devolver el archivo de clave.</translation>
    </message>
    <message>
        <source>%1 does not hold the project&apos;s key.</source>
        <translation>%1 no contiene la clave del proyecto.</translation>
    </message>
</context>
<context>
    <name>SubmitUrlModel</name>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Last Submit</source>
        <translation>Última alta</translation>
    </message>
</context>
<context>
    <name>SubmitersGridModel</name>
    <message>
        <source>Engines</source>
        <translation>Buscadores</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Submited</source>
        <translation>Altas</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallidas</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SubmitterStModel</name>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Buscador</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Dado de alta</translation>
    </message>
    <message>
        <source>Failed Registration</source>
        <translation>Alta fallida</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Error del servidor</translation>
    </message>
    <message>
        <source>Skipped through antispamming policy</source>
        <translation>Omitido por la política antispam</translation>
    </message>
</context>
<context>
    <name>TFormBulkChoose</name>
    <message>
        <source>Choose projects</source>
        <translation>Elegir proyectos</translation>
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
        <source>To Select Multiple Projects, press the &quot;Control Key&quot; on your keyboard, and make additional selections.</source>
        <translation>Para seleccionar varios proyectos, mantenga pulsada la tecla Ctrl y seleccione más proyectos.</translation>
    </message>
    <message>
        <source>Submit now!</source>
        <translation>¡Dar de alta ahora!</translation>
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
    <name>TFormChooseCategory</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>You can&apos;t submit your site to the selected category.<byte value="xd"/>
Try selecting subcategory.</source>
        <translation>No puede dar de alta su sitio en la categoría seleccionada.<byte value="xd"/>
Pruebe a seleccionar una subcategoría.</translation>
    </message>
    <message>
        <source>You can&apos;t submit your site to the selected category.<byte value="xd"/>
Try selecting subcategory or another category.</source>
        <translation>No puede dar de alta su sitio en la categoría seleccionada.<byte value="xd"/>
Pruebe a seleccionar una subcategoría u otra categoría.</translation>
    </message>
    <message>
        <source>Yahoo category selected!
<byte value="xd"/>Select a DMOZ directory category now?</source>
        <translation>¡Categoría de Yahoo seleccionada!
<byte value="xd"/>¿Desea seleccionar ahora una categoría del directorio DMOZ?</translation>
    </message>
    <message>
        <source>Category selected!
<byte value="xd"/>Would you like to select a Yahoo category now?</source>
        <translation>¡Categoría seleccionada!
<byte value="xd"/>¿Desea seleccionar ahora una categoría de Yahoo?</translation>
    </message>
    <message>
        <source>Current category:  </source>
        <translation>Categoría actual:  </translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Select category</source>
        <translation>Seleccionar categoría</translation>
    </message>
    <message>
        <source>General engines</source>
        <translation>Buscadores generales</translation>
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
        <source>Select DMOZ category</source>
        <translation>Seleccionar categoría de DMOZ</translation>
    </message>
    <message>
        <source>Select Yahoo! category</source>
        <translation>Seleccionar categoría de Yahoo!</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source> Free listing at Yahoo are for NON comercial sites only, Comercial sites require payment to Yahoo</source>
        <translation> Las altas gratuitas en Yahoo son solo para sitios NO comerciales; los sitios comerciales deben pagar a Yahoo</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Nivel superior</translation>
    </message>
    <message>
        <source>Checking category</source>
        <translation>Comprobando la categoría</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>TFormJunkWarning</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source> Warning! You have not defined a &quot;junk email&quot; address and could receive hundreds of email confirmations and solicitations from the thousands of sites you are about to submit to. We strongly recommend using an alternate email account when submitting.</source>
        <translation> ¡Advertencia! No ha definido una dirección de «correo no deseado» y podría recibir cientos de confirmaciones y ofertas por correo electrónico de los miles de sitios en los que va a dar de alta. Le recomendamos encarecidamente usar una cuenta de correo alternativa para las altas.</translation>
    </message>
    <message>
        <source>Get a Free Junk Email Account</source>
        <translation>Cuenta de correo gratuita</translation>
    </message>
    <message>
        <source>Submit As Is</source>
        <translation>Dar de alta así</translation>
    </message>
    <message>
        <source>Enter a Junk Email Address Now </source>
        <translation>Introducir la dirección ahora </translation>
    </message>
</context>
<context>
    <name>TFormSubmiters</name>
    <message>
        <source> Submission Complete! Would you like to view a report now?</source>
        <translation> ¡Alta completada! ¿Desea ver ahora un informe?</translation>
    </message>
    <message>
        <source>Submitting</source>
        <translation>Dando de alta</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Altas</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallidas</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Cancelar todo</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Preparing engines</source>
        <translation>Preparando los buscadores</translation>
    </message>
    <message>
        <source>Submitting %1 URL(s) on %2 engine(s)</source>
        <translation>Dando de alta %1 URL en %2 buscador(es)</translation>
    </message>
</context>
<context>
    <name>TFormSubmitterSt</name>
    <message>
        <source>Submission statistics</source>
        <translation>Estadísticas de altas</translation>
    </message>
    <message>
        <source>Full statistics</source>
        <translation>Estadísticas completas</translation>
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
        <source>Export to Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Generar informe</translation>
    </message>
    <message>
        <source>Resubmit</source>
        <translation>Volver a dar de alta</translation>
    </message>
    <message>
        <source>Preparing statistics</source>
        <translation>Preparando las estadísticas</translation>
    </message>
</context>
<context>
    <name>TFormWizardSubmitter</name>
    <message>
        <source>Please check at least one URL.</source>
        <translation>Marque al menos una URL.</translation>
    </message>
    <message>
        <source>Please check at least one search engine.</source>
        <translation>Marque al menos un buscador.</translation>
    </message>
    <message>
        <source>Wizard: Submit</source>
        <translation>Asistente: dar de alta</translation>
    </message>
    <message>
        <source>Select the URLs on your site you wish to submit to each of the engines. If you have a large number of URLs to submit, we recommend using the &quot;Spider&quot; utility to quickly build your submission list.</source>
        <translation>Seleccione las URL de su sitio que desea dar de alta en cada buscador. Si tiene muchas URL que dar de alta, le recomendamos usar la utilidad «Araña» para crear rápidamente su lista de altas.</translation>
    </message>
    <message>
        <source>Type of Site/Engine</source>
        <translation>Tipo de sitio/buscador</translation>
    </message>
    <message>
        <source>Specific Site</source>
        <translation>Sitio específico</translation>
    </message>
    <message>
        <source>Start Submitting</source>
        <translation>Empezar a dar de alta</translation>
    </message>
    <message>
        <source>To start submitting immediately, check the <byte value="xd"/>
appropriate place and press the FINISH button.</source>
        <translation>Para empezar a dar de alta de inmediato, marque la <byte value="xd"/>
casilla correspondiente y pulse el botón FINALIZAR.</translation>
    </message>
    <message>
        <source>Start Spider Wizard</source>
        <translation>Iniciar el asistente de la araña</translation>
    </message>
    <message>
        <source>The submission process for the current project cannot be <byte value="xd"/>
accomplished as it does not have any URL(s) that could be submitted.<byte value="xd"/>
To add URL(s) to the project, you should start Spider.<byte value="xd"/>
</source>
        <translation>No se puede dar de alta el proyecto actual <byte value="xd"/>
porque no tiene ninguna URL que se pueda dar de alta.<byte value="xd"/>
Para añadir URL al proyecto, inicie la araña.<byte value="xd"/>
</translation>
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
        <source>Wizard: Submitter.</source>
        <translation>Asistente: alta.</translation>
    </message>
    <message>
        <source>Wizard: Submitter.  Step %1 of 3</source>
        <translation>Asistente: alta.  Paso %1 de 3</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
</context>
<context>
    <name>TFrameSubmiter</name>
    <message>
        <source>The key file could not be written to %1.</source>
        <translation>No se pudo escribir el archivo de clave en %1.</translation>
    </message>
    <message>
        <source>The key file could not be uploaded: %1
Check the FTP settings of the project.</source>
        <translation>No se pudo subir el archivo de clave: %1
Compruebe la configuración FTP del proyecto.</translation>
    </message>
    <message>
        <source>The key file is in place: %1</source>
        <translation>El archivo de clave ya está en su sitio: %1</translation>
    </message>
    <message>
        <source>The key file was uploaded, but the site does not serve it yet:
%1</source>
        <translation>El archivo de clave se ha subido, pero el sitio todavía no lo sirve:
%1</translation>
    </message>
    <message>
        <source>IndexNow engines share every URL they receive, so this run submits to %1 only and leaves out %2.</source>
        <translation>Los buscadores IndexNow comparten entre sí cada URL que reciben, por lo que esta ejecución solo da de alta en %1 y omite %2.</translation>
    </message>
    <message>
        <source>%1

IndexNow engines refuse every URL of a site without its key file (their answer is 403). Save the key file with &quot;Save key file...&quot;, put it in the root folder of your site and submit again.

Submit anyway?</source>
        <translation>%1

Los buscadores IndexNow rechazan todas las URL de un sitio que no tenga su archivo de clave (responden 403). Guarde el archivo de clave con «Save key file...», colóquelo en la carpeta raíz de su sitio y vuelva a dar de alta.

¿Desea dar de alta de todos modos?</translation>
    </message>
    <message>
        <source>You did not select a Category, please select one now.</source>
        <translation>No ha seleccionado ninguna categoría. Seleccione una ahora.</translation>
    </message>
    <message>
        <source>You have to select DMOZ category in order to submit to DMOZ
<byte value="xd"/>Select Yes to select category or No to delete DMOZ
<byte value="xd"/>from the list of selected engines</source>
        <translation>Debe seleccionar una categoría de DMOZ para dar de alta en DMOZ.
<byte value="xd"/>Seleccione «Sí» para elegir una categoría o «No» para quitar DMOZ
<byte value="xd"/>de la lista de buscadores seleccionados.</translation>
    </message>
    <message>
        <source>You have to select Yahoo! category in order to submit to Yahoo!
<byte value="xd"/>Select Yes to select category or No to delete Yahoo!
<byte value="xd"/>from the list of selected engines</source>
        <translation>Debe seleccionar una categoría de Yahoo! para dar de alta en Yahoo!
<byte value="xd"/>Seleccione «Sí» para elegir una categoría o «No» para quitar Yahoo!
<byte value="xd"/>de la lista de buscadores seleccionados.</translation>
    </message>
    <message>
        <source>You cannot submit now because scheduler is submitting.</source>
        <translation>No puede dar de alta ahora porque el programador está dando de alta.</translation>
    </message>
    <message>
        <source>You cannot submit the Default project. It is necessary that you save it first.</source>
        <translation>No puede dar de alta el proyecto Default. Primero debe guardarlo.</translation>
    </message>
    <message>
        <source>Add URLs.</source>
        <translation>Añada direcciones URL.</translation>
    </message>
    <message>
        <source>Select URLs.</source>
        <translation>Seleccione direcciones URL.</translation>
    </message>
    <message>
        <source>Select engines.</source>
        <translation>Seleccione buscadores.</translation>
    </message>
    <message>
        <source>There are not any URLs to re-submiting.</source>
        <translation>No hay ninguna URL que volver a dar de alta.</translation>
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
        <source>Type of Site/Engine</source>
        <translation>Tipo de sitio/buscador</translation>
    </message>
    <message>
        <source>Mark failed</source>
        <translation>Marcar fallidas</translation>
    </message>
    <message>
        <source>Available engines</source>
        <translation>Buscadores disponibles</translation>
    </message>
    <message>
        <source>Save key file...</source>
        <translation>Guardar archivo de clave...</translation>
    </message>
    <message>
        <source>Upload key file</source>
        <translation>Subir archivo de clave</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Dar de alta</translation>
    </message>
    <message>
        <source>IndexNow engines check that the site is yours: put a file named %1 holding only
%2
in the root folder of your site.</source>
        <translation>Los buscadores IndexNow comprueban que el sitio es suyo: ponga un archivo llamado %1 que contenga solo
%2
en la carpeta raíz de su sitio.</translation>
    </message>
    <message>
        <source>Save key file</source>
        <translation>Guardar archivo de clave</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>URLs (Selected %1 URL(s) )</source>
        <translation>URL (%1 seleccionadas)</translation>
    </message>
    <message>
        <source>Engines Selected : %1</source>
        <translation>Buscadores seleccionados: %1</translation>
    </message>
    <message>
        <source>Preparing categories</source>
        <translation>Preparando las categorías</translation>
    </message>
</context>
<context>
    <name>TSubyahoo</name>
    <message>
        <source>HTTP %1 reading %2</source>
        <translation>HTTP %1 al leer %2</translation>
    </message>
</context>
<context>
    <name>TfrmClassDesc</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>OK, don&apos;t submit to FFA engines now </source>
        <translation>De acuerdo, no dar de alta ahora en buscadores FFA </translation>
    </message>
    <message>
        <source>I don&apos;t understand, help! </source>
        <translation>No lo entiendo, ¡ayuda! </translation>
    </message>
</context>
<context>
    <name>TpnSubmit</name>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Launching the wizard will guide you step-by-step<byte value="xd"/>
 through the submission process</source>
        <translation>El asistente le guiará paso a paso<byte value="xd"/>
 por el proceso de alta</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Dar de alta</translation>
    </message>
    <message>
        <source>Start Submitting</source>
        <translation>Empezar a dar de alta</translation>
    </message>
    <message>
        <source>Bulk Submit</source>
        <translation>Alta masiva</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Bulk submission needs the scheduler, which this program does not contain yet.</source>
        <translation>El alta masiva necesita el programador, que este programa aún no incluye.</translation>
    </message>
</context>
</TS>
