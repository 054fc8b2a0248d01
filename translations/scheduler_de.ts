<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialUp</name>
    <message>
        <source>Can't establish connection!</source>
        <translation>Die Verbindung kann nicht hergestellt werden!</translation>
    </message>
</context>
<context>
    <name>DialUpWarningDialog</name>
    <message>
        <source>Your current Internet settings do not allow to connect to the Internet.<byte value="xd"/>
Press the Dialer button to run Dialer.<byte value="xd"/>
Press the Continue button if the connection is done through LAN.<byte value="xd"/>
Or Exit if you want to exit the program.</source>
        <translation>Ihre aktuellen Interneteinstellungen erlauben keine Verbindung mit dem Internet.<byte value="xd"/>
Klicken Sie auf Einwählen, um die Einwahl zu starten.<byte value="xd"/>
Klicken Sie auf Weiter, wenn die Verbindung über ein LAN besteht.<byte value="xd"/>
Oder auf Beenden, wenn Sie das Programm beenden möchten.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Dialer</source>
        <translation>Einwählen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>SchedulerService</name>
    <message>
        <source>Can't write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>systemctl --user enable %1 failed.</source>
        <translation>systemctl --user enable %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Can't remove the scheduler's start-up entry.</source>
        <translation>Der Autostart-Eintrag des Planers kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>TFormTask</name>
    <message>
        <source>Select Project.</source>
        <translation>Wählen Sie ein Projekt aus.</translation>
    </message>
    <message>
        <source>This project is already added!</source>
        <translation>Dieses Projekt wurde bereits hinzugefügt!</translation>
    </message>
</context>
<context>
    <name>TFormWizardSheduler</name>
    <message>
        <source>Select Project</source>
        <translation>Wählen Sie ein Projekt aus</translation>
    </message>
    <message>
        <source>Project "%1" is already scheduled for submission!</source>
        <translation>Das Projekt "%1" ist bereits zur Eintragung eingeplant!</translation>
    </message>
</context>
<context>
    <name>TFrameSheduler</name>
    <message>
        <source>Sorry - can't locate. Try again.</source>
        <translation>Leider nicht gefunden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Do you want to delete task?</source>
        <translation>Möchten Sie die Aufgabe löschen?</translation>
    </message>
    <message>
        <source>Project "%1" is already scheduled for submission!</source>
        <translation>Das Projekt "%1" ist bereits zur Eintragung eingeplant!</translation>
    </message>
    <message>
        <source>You did not select a Category for "%1", please select one now</source>
        <translation>Sie haben für "%1" keine Kategorie ausgewählt, bitte wählen Sie jetzt eine aus</translation>
    </message>
    <message>
        <source>Junk e-mail</source>
        <translation>Junk-E-Mail</translation>
    </message>
    <message>
        <source>Junk e-mail address</source>
        <translation>Junk-E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
</context>
<context>
    <name>TfrmShedDialer</name>
    <message>
        <source>Dial-Up</source>
        <translation>DFÜ-Verbindung</translation>
    </message>
    <message>
        <source>Connection: %1</source>
        <translation>Verbindung: %1</translation>
    </message>
    <message>
        <source>Stop dialing</source>
        <translation>Einwahl abbrechen</translation>
    </message>
</context>
</TS>
