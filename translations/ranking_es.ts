<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>LinkageCheck</name>
    <message>
        <source>Engine did not answer</source>
        <translation>El buscador no respondió</translation>
    </message>
    <message>
        <source>Get Help Fast! </source>
        <translation>¡Busque ayuda ya! </translation>
    </message>
    <message>
        <source>You&apos;re getting there... </source>
        <translation>Va por buen camino... </translation>
    </message>
    <message>
        <source>Not bad... </source>
        <translation>No está mal... </translation>
    </message>
    <message>
        <source>Nice job... </source>
        <translation>Buen trabajo... </translation>
    </message>
    <message>
        <source>Wow!</source>
        <translation>¡Increíble!</translation>
    </message>
    <message>
        <source>You Rule!</source>
        <translation>¡Es el mejor!</translation>
    </message>
    <message>
        <source>Getting results...</source>
        <translation>Obteniendo resultados...</translation>
    </message>
</context>
<context>
    <name>TFormLinkageSt</name>
    <message>
        <source>Linkage result check</source>
        <translation>Resultado de la comprobación de enlaces</translation>
    </message>
    <message>
        <source>Search Engine</source>
        <translation>Buscador</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>What Do Your Results Mean?
* Get Help Fast! = Highly recommended to start trading links with webmasters
* You&apos;re getting there... = Keep submitting daily to FFA link sites and trading links your on your way
* Not bad... = A great start... keep adding links or start an affiliate program
* Nice job... = You&apos;ve done a masterful job at linking with other sites on the Net!</source>
        <translation>¿Qué significan sus resultados?
* ¡Busque ayuda ya! = Le recomendamos encarecidamente empezar a intercambiar enlaces con webmasters
* Va por buen camino... = Siga dándose de alta a diario en sitios de enlaces FFA e intercambiando enlaces
* No está mal... = Un gran comienzo... siga añadiendo enlaces o inicie un programa de afiliados
* Buen trabajo... = ¡Ha hecho un trabajo magistral enlazándose con otros sitios de la Red!</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TFormPopul</name>
    <message>
        <source>Ranking complete</source>
        <translation>Posicionamiento completado</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Popularidad</translation>
    </message>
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
        <source>Found</source>
        <translation>Encontrados</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Sin éxito</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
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
        <source>Popularity %1 Keywords(s) on %2 engine(s)</source>
        <translation>Popularidad: %1 palabra(s) clave en %2 buscador(es)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TFormPopulSt</name>
    <message>
        <source>Popularity result check</source>
        <translation>Resultado de la comprobación de popularidad</translation>
    </message>
    <message>
        <source>Search Engine</source>
        <translation>Buscador</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Rank history of keyword:</source>
        <translation>Historial de posiciones de la palabra clave:</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Exportar a Excel</translation>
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
        <source>Keywords found</source>
        <translation>Palabras clave encontradas</translation>
    </message>
    <message>
        <source>Engine refused the query</source>
        <translation>El buscador rechazó la consulta</translation>
    </message>
    <message>
        <source>Engine did not answer</source>
        <translation>El buscador no respondió</translation>
    </message>
    <message>
        <source>Site not found in top %1 records</source>
        <translation>Sitio no encontrado entre los primeros %1 resultados</translation>
    </message>
    <message>
        <source>Site not found (less %1 records)</source>
        <translation>Sitio no encontrado (menos de %1 resultados)</translation>
    </message>
    <message>
        <source>Rank history: %1</source>
        <translation>Historial de posiciones: %1</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecución</translation>
    </message>
</context>
<context>
    <name>TFormWizardRank</name>
    <message>
        <source>Please indicate the site URL.</source>
        <translation>Indique la URL del sitio.</translation>
    </message>
    <message>
        <source>Please check at least one popularity engine.</source>
        <translation>Marque al menos un buscador de popularidad.</translation>
    </message>
    <message>
        <source>Please check at least one keyword.</source>
        <translation>Marque al menos una palabra clave.</translation>
    </message>
    <message>
        <source>Site &amp;URL:</source>
        <translation>&amp;URL del sitio:</translation>
    </message>
    <message>
        <source>Check if I&apos;m listed within the top</source>
        <translation>Comprobar si aparezco entre los primeros</translation>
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
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add Keywords from project settings</source>
        <translation>Añadir palabras clave de la configuración del proyecto</translation>
    </message>
    <message>
        <source>Start Rank</source>
        <translation>Iniciar posicionamiento</translation>
    </message>
    <message>
        <source>Press &quot;Finish&quot; to keep your choice.</source>
        <translation>Pulse «Finalizar» para conservar su elección.</translation>
    </message>
    <message>
        <source>Which site, and how deep should the engines be searched?</source>
        <translation>¿Qué sitio y con qué profundidad deben consultarse los buscadores?</translation>
    </message>
    <message>
        <source>Check the search engines to ask.</source>
        <translation>Marque los buscadores que desea consultar.</translation>
    </message>
    <message>
        <source>Check the keywords to look up.</source>
        <translation>Marque las palabras clave que desea buscar.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Listo.</translation>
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
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Wizard: Ranking.  Step %1 of 4</source>
        <translation>Asistente: posicionamiento.  Paso %1 de 4</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
</context>
<context>
    <name>TFrameRank</name>
    <message>
        <source>Sources</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Result pages of the search engines</source>
        <translation>Páginas de resultados de los buscadores</translation>
    </message>
    <message>
        <source>%1 (not set up)</source>
        <translation>%1 (sin configurar)</translation>
    </message>
    <message>
        <source>If you select all engines it could take 5-15 minutes or more to
<byte value="xd"/>process this data depending on your internet connection speed.
<byte value="xd"/>We recommend selecting 2-3 engines at a time.
<byte value="xd"/>Are you sure you want to select ALL engines?</source>
        <translation>Si selecciona todos los buscadores, el proceso puede tardar 5-15 minutos o más,
<byte value="xd"/>según la velocidad de su conexión a Internet.
<byte value="xd"/>Le recomendamos seleccionar 2-3 buscadores cada vez.
<byte value="xd"/>¿Seguro que desea seleccionar TODOS los buscadores?</translation>
    </message>
    <message>
        <source>Duplicated keyword.</source>
        <translation>Palabra clave duplicada.</translation>
    </message>
    <message>
        <source>You must enter site URL before ranking.</source>
        <translation>Debe introducir la URL del sitio antes de consultar el posicionamiento.</translation>
    </message>
    <message>
        <source>Select Popularities.</source>
        <translation>Seleccione buscadores de popularidad.</translation>
    </message>
    <message>
        <source>Select Keywords.</source>
        <translation>Seleccione palabras clave.</translation>
    </message>
    <message>
        <source>Type website.</source>
        <translation>Escriba el sitio web.</translation>
    </message>
    <message>
        <source>Site &amp;URL:</source>
        <translation>&amp;URL del sitio:</translation>
    </message>
    <message>
        <source>results</source>
        <translation>resultados</translation>
    </message>
    <message>
        <source>Check if I&apos;m listed within the top</source>
        <translation>Comprobar si aparezco entre los primeros</translation>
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
        <source>Search engines</source>
        <translation>Buscadores</translation>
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
        <source>Add Keywords from project settings</source>
        <translation>Añadir palabras clave de la configuración del proyecto</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
    </message>
    <message>
        <source>Check my Ranking</source>
        <translation>Comprobar mi posicionamiento</translation>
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
    <name>TpnRanking</name>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Launching the wizard will take you step-by-step <byte value="xd"/>
through the ranking process</source>
        <translation>El asistente le guiará paso a paso <byte value="xd"/>
por el proceso de posicionamiento</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
</TS>
