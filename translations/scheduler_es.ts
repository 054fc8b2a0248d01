<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>DialUp</name>
    <message>
        <source>Can't establish connection!</source>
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
    <name>SchedulerService</name>
    <message>
        <source>Can't write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>systemctl --user enable %1 failed.</source>
        <translation>Error al ejecutar systemctl --user enable %1.</translation>
    </message>
    <message>
        <source>Can't remove the scheduler's start-up entry.</source>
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
        <source>Project "%1" is already scheduled for submission!</source>
        <translation>¡El alta del proyecto "%1" ya está programada!</translation>
    </message>
</context>
<context>
    <name>TFrameSheduler</name>
    <message>
        <source>Sorry - can't locate. Try again.</source>
        <translation>Lo sentimos, no se encuentra. Vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Do you want to delete task?</source>
        <translation>¿Desea eliminar la tarea?</translation>
    </message>
    <message>
        <source>Project "%1" is already scheduled for submission!</source>
        <translation>¡El alta del proyecto "%1" ya está programada!</translation>
    </message>
    <message>
        <source>You did not select a Category for "%1", please select one now</source>
        <translation>No ha seleccionado ninguna categoría para "%1"; seleccione una ahora</translation>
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
</TS>
