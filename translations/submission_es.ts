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
</context>
<context>
    <name>TFormSubmiters</name>
    <message>
        <source> Submission Complete! Would you like to view a report now?</source>
        <translation> ¡Alta completada! ¿Desea ver ahora un informe?</translation>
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
</context>
<context>
    <name>TSubyahoo</name>
    <message>
        <source>HTTP %1 reading %2</source>
        <translation>HTTP %1 al leer %2</translation>
    </message>
</context>
</TS>
