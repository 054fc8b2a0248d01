<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialUp</name>
    <message>
        <source>Can&apos;t establish connection!</source>
        <translation>Die Verbindung kann nicht hergestellt werden!</translation>
    </message>
</context>
<context>
    <name>SchedulerService</name>
    <message>
        <source>Can&apos;t write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>systemctl --user enable %1 failed.</source>
        <translation>systemctl --user enable %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the scheduler&apos;s start-up entry.</source>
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
        <source>Project &quot;%1&quot; is already scheduled for submission!</source>
        <translation>Das Projekt &quot;%1&quot; ist bereits zur Eintragung eingeplant!</translation>
    </message>
</context>
<context>
    <name>TFrameSheduler</name>
    <message>
        <source>Sorry - can&apos;t locate. Try again.</source>
        <translation>Leider nicht gefunden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Do you want to delete task?</source>
        <translation>Möchten Sie die Aufgabe löschen?</translation>
    </message>
    <message>
        <source>Project &quot;%1&quot; is already scheduled for submission!</source>
        <translation>Das Projekt &quot;%1&quot; ist bereits zur Eintragung eingeplant!</translation>
    </message>
    <message>
        <source>You did not select a Category for &quot;%1&quot;, please select one now</source>
        <translation>Sie haben für &quot;%1&quot; keine Kategorie ausgewählt, bitte wählen Sie jetzt eine aus</translation>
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
</TS>
