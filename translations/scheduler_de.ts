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
    <name>SchedulePeriods</name>
    <message>
        <source>Once</source>
        <translation>Einmalig</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>1 Day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>Every 3 Days</source>
        <translation>Alle 3 Tage</translation>
    </message>
    <message>
        <source>3 Days</source>
        <translation>3 Tage</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>1 Week</source>
        <translation>1 Woche</translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation>Alle 2 Wochen</translation>
    </message>
    <message>
        <source>2 Weeks</source>
        <translation>2 Wochen</translation>
    </message>
    <message>
        <source>Every 3 Weeks</source>
        <translation>Alle 3 Wochen</translation>
    </message>
    <message>
        <source>3 Weeks</source>
        <translation>3 Wochen</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>1 Month</source>
        <translation>1 Monat</translation>
    </message>
    <message>
        <source>Every 2 Months</source>
        <translation>Alle 2 Monate</translation>
    </message>
    <message>
        <source>2 Months</source>
        <translation>2 Monate</translation>
    </message>
    <message>
        <source>Every 3 Months</source>
        <translation>Alle 3 Monate</translation>
    </message>
    <message>
        <source>3 Months</source>
        <translation>3 Monate</translation>
    </message>
    <message>
        <source>Every 6 Months</source>
        <translation>Alle 6 Monate</translation>
    </message>
    <message>
        <source>6 Months</source>
        <translation>6 Monate</translation>
    </message>
    <message>
        <source>Once Per Year</source>
        <translation>Einmal im Jahr</translation>
    </message>
    <message>
        <source>1 Year</source>
        <translation>1 Jahr</translation>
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
    <name>TFormAskSheduler</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Do you wish to activate internal scheduler. This may cause program slowdown.</source>
        <translation>Möchten Sie den internen Planer aktivieren? Das kann das Programm verlangsamen.</translation>
    </message>
    <message>
        <source>Remember answer and do not show me this dialog again.</source>
        <translation>Antwort merken und dieses Fenster nicht mehr anzeigen.</translation>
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
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Add new task</source>
        <translation>Neue Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Submission Frequency</source>
        <translation>Eintragungshäufigkeit</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Submited</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>Use same settings for all projects</source>
        <translation>Dieselben Einstellungen für alle Projekte verwenden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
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
    <message>
        <source>Choose the projects to submit on a schedule:</source>
        <translation>Wählen Sie die Projekte, die nach Zeitplan eingetragen werden sollen:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Submission Frequency</source>
        <translation>Eintragungshäufigkeit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Wizard: Scheduler - Step %1 of 3</source>
        <translation>Assistent: Planer - Schritt %1 von 3</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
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
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Submited</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>Next Submission Date</source>
        <translation>Nächste Eintragung</translation>
    </message>
    <message>
        <source>Activate internal Scheduler</source>
        <translation>Internen Planer aktivieren</translation>
    </message>
    <message>
        <source>Run scheduler at startup</source>
        <translation>Planer beim Systemstart ausführen</translation>
    </message>
    <message>
        <source>Run external scheduler</source>
        <translation>Externen Planer starten</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>The internal scheduler stands down: %1</source>
        <translation>Der interne Planer pausiert: %1</translation>
    </message>
</context>
<context>
    <name>TShedDialer</name>
    <message>
        <source>Connected AUTO</source>
        <translation>Automatisch verbunden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Dialing...</source>
        <translation>Wird gewählt...</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Verbunden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Error.</source>
        <translation>Fehler.</translation>
    </message>
</context>
<context>
    <name>TfrmDialer</name>
    <message>
        <source>Dial-Up</source>
        <translation>DFÜ-Verbindung</translation>
    </message>
    <message>
        <source>Phone-book entries:</source>
        <translation>Telefonbucheinträge:</translation>
    </message>
    <message>
        <source>Active connections:</source>
        <translation>Aktive Verbindungen:</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>HangUp</source>
        <translation>Auflegen</translation>
    </message>
    <message>
        <source>Get Entries</source>
        <translation>Einträge abrufen</translation>
    </message>
    <message>
        <source>Get active connections</source>
        <translation>Verbindungen abrufen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Dialing</source>
        <translation>Einwahl</translation>
    </message>
    <message>
        <source>Async Dialing</source>
        <translation>Asynchron wählen</translation>
    </message>
    <message>
        <source>Sync Dialing</source>
        <translation>Synchron wählen</translation>
    </message>
    <message>
        <source>Run dialer</source>
        <translation>Wählprogramm starten</translation>
    </message>
    <message>
        <source>Hangup all detected connections</source>
        <translation>Alle erkannten Verbindungen trennen</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Choose entry with get entries first.</source>
        <translation>Rufen Sie zuerst mit „Einträge abrufen“ die Einträge ab und wählen Sie einen aus.</translation>
    </message>
    <message>
        <source>Server IP: &quot;%1&quot; Client IP:&quot;%2&quot;</source>
        <translation>Server-IP: &quot;%1&quot; Client-IP: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Verbindung getrennt.</translation>
    </message>
    <message>
        <source>Dialing...</source>
        <translation>Wird gewählt...</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Verbunden.</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error. Press Hangup button.</source>
        <translation>Fehler. Klicken Sie auf Auflegen.</translation>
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
<context>
    <name>TpnSheduler</name>
    <message>
        <source>Launch the schedule wizard</source>
        <translation>Planer-Assistent starten</translation>
    </message>
    <message>
        <source>Add project to scheduler</source>
        <translation>Projekt hinzufügen</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Remove task</source>
        <translation>Aufgabe entfernen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>External scheduler</source>
        <translation>Externer Planer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Start external Scheduler after exiting the program.</source>
        <translation>Externen Planer nach dem Beenden des Programms starten.</translation>
    </message>
</context>
</TS>
