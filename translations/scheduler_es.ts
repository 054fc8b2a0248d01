<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>DialUp</name>
    <message>
        <source>Can&apos;t establish connection!</source>
        <translation>¡No se puede establecer la conexión!</translation>
    </message>
</context>
<context>
    <name>SchedulerService</name>
    <message>
        <source>Can&apos;t write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>systemctl --user enable %1 failed.</source>
        <translation>Error al ejecutar systemctl --user enable %1.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the scheduler&apos;s start-up entry.</source>
        <translation>No se puede eliminar la entrada de inicio automático del programador.</translation>
    </message>
</context>
<context>
    <name>TFormTask</name>
    <message>
        <source>Select Project.</source>
        <translation>Seleccione un proyecto.</translation>
    </message>
    <message>
        <source>This project is already added!</source>
        <translation>¡Este proyecto ya se ha añadido!</translation>
    </message>
</context>
<context>
    <name>TFormWizardSheduler</name>
    <message>
        <source>Select Project</source>
        <translation>Seleccione un proyecto</translation>
    </message>
    <message>
        <source>Project &quot;%1&quot; is already scheduled for submission!</source>
        <translation>¡El alta del proyecto &quot;%1&quot; ya está programada!</translation>
    </message>
</context>
<context>
    <name>TFrameSheduler</name>
    <message>
        <source>Sorry - can&apos;t locate. Try again.</source>
        <translation>Lo sentimos, no se encuentra. Vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Do you want to delete task?</source>
        <translation>¿Desea eliminar la tarea?</translation>
    </message>
    <message>
        <source>Project &quot;%1&quot; is already scheduled for submission!</source>
        <translation>¡El alta del proyecto &quot;%1&quot; ya está programada!</translation>
    </message>
    <message>
        <source>You did not select a Category for &quot;%1&quot;, please select one now</source>
        <translation>No ha seleccionado ninguna categoría para &quot;%1&quot;; seleccione una ahora</translation>
    </message>
    <message>
        <source>Junk e-mail</source>
        <translation>Correo no deseado</translation>
    </message>
    <message>
        <source>Junk e-mail address</source>
        <translation>Dirección de correo no deseado</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrumpido</translation>
    </message>
</context>
</TS>
