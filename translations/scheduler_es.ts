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
    <name>DialUpWarningDialog</name>
    <message>
        <source>Your current Internet settings do not allow to connect to the Internet.<byte value="xd"/>
Press the Dialer button to run Dialer.<byte value="xd"/>
Press the Continue button if the connection is done through LAN.<byte value="xd"/>
Or Exit if you want to exit the program.</source>
        <translation>Su configuración de Internet actual no permite conectarse a Internet.<byte value="xd"/>
Pulse el botón Marcar para iniciar el marcador.<byte value="xd"/>
Pulse el botón Continuar si la conexión se realiza a través de una red local.<byte value="xd"/>
O Salir si desea salir del programa.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Dialer</source>
        <translation>Marcar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>SchedulePeriods</name>
    <message>
        <source>Once</source>
        <translation>Una vez</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diario</translation>
    </message>
    <message>
        <source>1 Day</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>Every 3 Days</source>
        <translation>Cada 3 días</translation>
    </message>
    <message>
        <source>3 Days</source>
        <translation>3 días</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>1 Week</source>
        <translation>1 semana</translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation>Cada 2 semanas</translation>
    </message>
    <message>
        <source>2 Weeks</source>
        <translation>2 semanas</translation>
    </message>
    <message>
        <source>Every 3 Weeks</source>
        <translation>Cada 3 semanas</translation>
    </message>
    <message>
        <source>3 Weeks</source>
        <translation>3 semanas</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>1 Month</source>
        <translation>1 mes</translation>
    </message>
    <message>
        <source>Every 2 Months</source>
        <translation>Cada 2 meses</translation>
    </message>
    <message>
        <source>2 Months</source>
        <translation>2 meses</translation>
    </message>
    <message>
        <source>Every 3 Months</source>
        <translation>Cada 3 meses</translation>
    </message>
    <message>
        <source>3 Months</source>
        <translation>3 meses</translation>
    </message>
    <message>
        <source>Every 6 Months</source>
        <translation>Cada 6 meses</translation>
    </message>
    <message>
        <source>6 Months</source>
        <translation>6 meses</translation>
    </message>
    <message>
        <source>Once Per Year</source>
        <translation>Una vez al año</translation>
    </message>
    <message>
        <source>1 Year</source>
        <translation>1 año</translation>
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
    <name>TFormAskSheduler</name>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Do you wish to activate internal scheduler. This may cause program slowdown.</source>
        <translation>¿Desea activar el programador interno? Esto puede ralentizar el programa.</translation>
    </message>
    <message>
        <source>Remember answer and do not show me this dialog again.</source>
        <translation>Recordar la respuesta y no volver a mostrar este cuadro de diálogo.</translation>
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
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Add new task</source>
        <translation>Añadir tarea nueva</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Submission Frequency</source>
        <translation>Frecuencia de alta</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Submited</source>
        <translation>Dado de alta</translation>
    </message>
    <message>
        <source>Use same settings for all projects</source>
        <translation>Usar la misma configuración para todos los proyectos</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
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
    <message>
        <source>Choose the projects to submit on a schedule:</source>
        <translation>Elija los proyectos que se darán de alta según una programación:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Submission Frequency</source>
        <translation>Frecuencia de alta</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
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
        <source>Wizard: Scheduler - Step %1 of 3</source>
        <translation>Asistente: programador - Paso %1 de 3</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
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
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Periodicidad</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Submited</source>
        <translation>Dado de alta</translation>
    </message>
    <message>
        <source>Next Submission Date</source>
        <translation>Próxima alta</translation>
    </message>
    <message>
        <source>Activate internal Scheduler</source>
        <translation>Activar programador interno</translation>
    </message>
    <message>
        <source>Run scheduler at startup</source>
        <translation>Ejecutar el programador al iniciar</translation>
    </message>
    <message>
        <source>Run external scheduler</source>
        <translation>Ejecutar programador externo</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>The internal scheduler stands down: %1</source>
        <translation>El programador interno está en pausa: %1</translation>
    </message>
</context>
<context>
    <name>TShedDialer</name>
    <message>
        <source>Connected AUTO</source>
        <translation>Conectado automáticamente</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Dialing...</source>
        <translation>Marcando...</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Conectado.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>Error.</source>
        <translation>Error.</translation>
    </message>
</context>
<context>
    <name>TfrmDialer</name>
    <message>
        <source>Dial-Up</source>
        <translation>Acceso telefónico</translation>
    </message>
    <message>
        <source>Phone-book entries:</source>
        <translation>Entradas de la agenda telefónica:</translation>
    </message>
    <message>
        <source>Active connections:</source>
        <translation>Conexiones activas:</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Marcar</translation>
    </message>
    <message>
        <source>HangUp</source>
        <translation>Colgar</translation>
    </message>
    <message>
        <source>Get Entries</source>
        <translation>Obtener entradas</translation>
    </message>
    <message>
        <source>Get active connections</source>
        <translation>Obtener conexiones</translation>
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
        <source>Dialing</source>
        <translation>Marcado</translation>
    </message>
    <message>
        <source>Async Dialing</source>
        <translation>Marcado asíncrono</translation>
    </message>
    <message>
        <source>Sync Dialing</source>
        <translation>Marcado síncrono</translation>
    </message>
    <message>
        <source>Run dialer</source>
        <translation>Ejecutar marcador</translation>
    </message>
    <message>
        <source>Hangup all detected connections</source>
        <translation>Colgar todas las conexiones detectadas</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Choose entry with get entries first.</source>
        <translation>Obtenga primero las entradas con «Obtener entradas» y elija una.</translation>
    </message>
    <message>
        <source>Server IP: &quot;%1&quot; Client IP:&quot;%2&quot;</source>
        <translation>IP del servidor: &quot;%1&quot; IP del cliente: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Desconectado.</translation>
    </message>
    <message>
        <source>Dialing...</source>
        <translation>Marcando...</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Conectado.</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Error. Press Hangup button.</source>
        <translation>Error. Pulse el botón Colgar.</translation>
    </message>
</context>
<context>
    <name>TfrmShedDialer</name>
    <message>
        <source>Dial-Up</source>
        <translation>Acceso telefónico</translation>
    </message>
    <message>
        <source>Connection: %1</source>
        <translation>Conexión: %1</translation>
    </message>
    <message>
        <source>Stop dialing</source>
        <translation>Dejar de marcar</translation>
    </message>
</context>
<context>
    <name>TpnSheduler</name>
    <message>
        <source>Launch the schedule wizard</source>
        <translation>Asistente del programador</translation>
    </message>
    <message>
        <source>Add project to scheduler</source>
        <translation>Añadir proyecto</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Editar tarea</translation>
    </message>
    <message>
        <source>Remove task</source>
        <translation>Quitar tarea</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>External scheduler</source>
        <translation>Programador externo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Start external Scheduler after exiting the program.</source>
        <translation>Iniciar el programador externo al salir del programa.</translation>
    </message>
</context>
</TS>
