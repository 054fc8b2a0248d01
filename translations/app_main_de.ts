<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>StartUp</name>
    <message>
        <source>ENGLISH</source>
        <translation>ENGLISH</translation>
    </message>
    <message>
        <source>The scheduler for this program is already running.
<byte value="xd"/>You can close scheduler and use internal scheduler of the program.</source>
        <translation>Der Planer dieses Programms läuft bereits.
<byte value="xd"/>Sie können den Planer schließen und den internen Planer des Programms verwenden.</translation>
    </message>
    <message>
        <source>One copy of this program already running.</source>
        <translation>Eine Instanz dieses Programms läuft bereits.</translation>
    </message>
    <message>
        <source>Please close some programs and re-open this program again.
<byte value="xd"/>You do not have enough available resources on this computer to run this program.
<byte value="xd"/>You have &lt;res&gt;% free System resources
<byte value="xd"/>You need at least 30% System resources</source>
        <translation>Bitte schließen Sie einige Programme und öffnen Sie dieses Programm erneut.
<byte value="xd"/>Auf diesem Computer sind nicht genügend Ressourcen frei, um dieses Programm auszuführen.
<byte value="xd"/>Es sind &lt;res&gt;% Systemressourcen frei.
<byte value="xd"/>Benötigt werden mindestens 30% Systemressourcen.</translation>
    </message>
    <message>
        <source>The program cannot start: %1</source>
        <translation>Das Programm kann nicht starten: %1</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Do you want to start external scheduler now?</source>
        <translation>Möchten Sie den externen Planer jetzt starten?</translation>
    </message>
    <message>
        <source>You need download scheduler program<byte value="xd"/>
Please go to Updater and click on button</source>
        <translation>Sie müssen das Planerprogramm herunterladen.<byte value="xd"/>
Öffnen Sie bitte den Updater und klicken Sie auf die Schaltfläche.</translation>
    </message>
    <message>
        <source>File Scheduler.exe not found.</source>
        <translation>Die Datei Scheduler.exe wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>TFrameSheduler</name>
    <message>
        <source>the external scheduler (process %1) holds the task table and runs the tasks.</source>
        <translation>der externe Planer (Prozess %1) hält die Aufgabentabelle und führt die Aufgaben aus.</translation>
    </message>
</context>
<context>
    <name>TfmSpider</name>
    <message>
        <source>Project
Functions</source>
        <translation>Projekt-
funktionen</translation>
    </message>
    <message>
        <source>Project functions</source>
        <translation>Projektfunktionen</translation>
    </message>
    <message>
        <source>Project Settings</source>
        <translation>Projekteinstellungen</translation>
    </message>
    <message>
        <source>Advanced Submission Tools</source>
        <translation>Erweiterte Werkzeuge</translation>
    </message>
    <message>
        <source>Manual/Paid 
Submit</source>
        <translation>Manuell/Bezahlt 
eintragen</translation>
    </message>
    <message>
        <source>Manual Submit</source>
        <translation>Manuell eintragen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search engines</source>
        <translation>Suchmaschinen</translation>
    </message>
    <message>
        <source>Linkage</source>
        <translation>Verlinkung</translation>
    </message>
    <message>
        <source>&amp;Projects</source>
        <translation>&amp;Projekte</translation>
    </message>
    <message>
        <source>&amp;Wizards</source>
        <translation>&amp;Assistenten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Save Now</source>
        <translation>Jetzt speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Import previous sessions</source>
        <translation>Frühere Sitzungen importieren</translation>
    </message>
    <message>
        <source>Backup projects</source>
        <translation>Projekte sichern</translation>
    </message>
    <message>
        <source>Restore projects</source>
        <translation>Projekte wiederherstellen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Support Form</source>
        <translation>Supportformular</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Project settings</source>
        <translation>Projekteinstellungen</translation>
    </message>
    <message>
        <source>System options</source>
        <translation>Systemoptionen</translation>
    </message>
    <message>
        <source>Backup (*.pdz)</source>
        <translation>Sicherung (*.pdz)</translation>
    </message>
    <message>
        <source>Backup completed in %1</source>
        <translation>Sicherung abgeschlossen in %1</translation>
    </message>
    <message>
        <source>Restore failed: nothing was changed.
%1</source>
        <translation>Wiederherstellung fehlgeschlagen: Es wurde nichts geändert.
%1</translation>
    </message>
    <message>
        <source>Restore completed from %1<byte value="xd"/>Must reboot the main program </source>
        <translation>Wiederherstellung abgeschlossen aus %1<byte value="xd"/>Das Hauptprogramm muss neu gestartet werden </translation>
    </message>
    <message>
        <source>Do you want to terminate the connection?</source>
        <translation>Möchten Sie die Verbindung trennen?</translation>
    </message>
    <message>
        <source>The project could not be saved.

Yes: try to save it again.
No: close without saving (changes since the last save are lost).
Cancel: keep the program open.</source>
        <translation>Das Projekt konnte nicht gespeichert werden.

Ja: erneut versuchen zu speichern.
Nein: ohne Speichern schließen (Änderungen seit dem letzten Speichern gehen verloren).
Abbrechen: Programm geöffnet lassen.</translation>
    </message>
    <message>
        <source>Density
Analyzer</source>
        <translation>Dichte-
analyse</translation>
    </message>
    <message>
        <source>Keyword density analysis</source>
        <translation>Keyword-Dichteanalyse</translation>
    </message>
    <message>
        <source>- Compare your URL with your competitors!</source>
        <translation>- Vergleichen Sie Ihre URL mit Ihren Mitbewerbern!</translation>
    </message>
    <message>
        <source>Keyword density analyzer</source>
        <translation>Keyword-Dichteanalyse</translation>
    </message>
    <message>
        <source>Keyword density analyzer wizard</source>
        <translation>Assistent für die Keyword-Dichteanalyse</translation>
    </message>
    <message>
        <source>Meta Tags</source>
        <translation>Meta-Tags</translation>
    </message>
    <message>
        <source>Meta Tag Utility</source>
        <translation>Meta-Tag-Werkzeug</translation>
    </message>
    <message>
        <source>Meta tag utility wizard</source>
        <translation>Assistent für das Meta-Tag-Werkzeug</translation>
    </message>
    <message>
        <source>FTP
Uploader</source>
        <translation>FTP-
Upload</translation>
    </message>
    <message>
        <source>FTP Uploader</source>
        <translation>FTP-Upload</translation>
    </message>
    <message>
        <source>FTP upload</source>
        <translation>FTP-Upload</translation>
    </message>
    <message>
        <source>No active connection</source>
        <translation>Keine aktive Verbindung</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Doorway
Page
Generator</source>
        <translation>Doorway-
Seiten-
Generator</translation>
    </message>
    <message>
        <source>Doorway Page Generator</source>
        <translation>Doorway-Seiten-Generator</translation>
    </message>
    <message>
        <source>Doorway page generator</source>
        <translation>Doorway-Seiten-Generator</translation>
    </message>
    <message>
        <source>Doorway page generator wizard</source>
        <translation>Assistent für den Doorway-Seiten-Generator</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>- This utility will tell you if you rank within top 200 positions!</source>
        <translation>- Dieses Werkzeug zeigt Ihnen, ob Sie unter den ersten 200 Positionen stehen!</translation>
    </message>
    <message>
        <source>Ranking wizard</source>
        <translation>Ranking-Assistent</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Planer</translation>
    </message>
    <message>
        <source>Scheduler wizard</source>
        <translation>Planer-Assistent</translation>
    </message>
    <message>
        <source>Spider</source>
        <translation>Spider</translation>
    </message>
    <message>
        <source>Spider wizard</source>
        <translation>Spider-Assistent</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Eintragen</translation>
    </message>
    <message>
        <source>Submitter wizard</source>
        <translation>Eintragungsassistent</translation>
    </message>
</context>
<context>
    <name>TfmSplash</name>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
</context>
<context>
    <name>TfrmStartUpWiz</name>
    <message>
        <source>Move this window.</source>
        <translation>Dieses Fenster verschieben.</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Click on NEW PROJECT to begin a submission!</source>
        <translation>Klicken Sie auf NEUES PROJEKT, um eine Eintragung zu beginnen!</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Open an existing project file.</source>
        <translation>Eine vorhandene Projektdatei öffnen.</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Eintragen</translation>
    </message>
    <message>
        <source>Click here to begin submitting a submission project.</source>
        <translation>Klicken Sie hier, um mit dem Eintragen eines Projekts zu beginnen.</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Planer</translation>
    </message>
    <message>
        <source>Put your submissions on Auto-Pilot! Define a schedule to automatically submit a project.</source>
        <translation>Stellen Sie Ihre Eintragungen auf Autopilot! Legen Sie einen Zeitplan fest, nach dem ein Projekt automatisch eingetragen wird.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>This will check with our server and download the latest submissin data.</source>
        <translation>Fragt unseren Server ab und lädt die neuesten Eintragungsdaten herunter.</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>Find out where your site, or your competitors site ranks within the search engines</source>
        <translation>Finden Sie heraus, auf welchem Rang Ihre Website oder die Ihrer Mitbewerber in den Suchmaschinen steht</translation>
    </message>
    <message>
        <source>Doorway Pages</source>
        <translation>Doorways</translation>
    </message>
    <message>
        <source>Create &quot;keyword stuffed pages&quot;, that attract search engines to your site!</source>
        <translation>Erstellen Sie „mit Keywords gefüllte Seiten“, die Suchmaschinen auf Ihre Website lenken!</translation>
    </message>
    <message>
        <source>Analyzer</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Analyze a competitor&apos;s site to determine how they are getting a top listing.</source>
        <translation>Analysieren Sie die Website eines Mitbewerbers, um herauszufinden, wie sie einen Spitzenplatz erreicht.</translation>
    </message>
    <message>
        <source>Meta Tags</source>
        <translation>Meta-Tags</translation>
    </message>
    <message>
        <source>Add Meta Tag&apos;s to your Web pages. This will assist search engines in ranking your Web site. (recommended prior to submitting)</source>
        <translation>Fügen Sie Ihren Webseiten Meta-Tags hinzu. Das hilft Suchmaschinen, Ihre Website einzustufen. (vor dem Eintragen empfohlen)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this wizard and open last edited project.</source>
        <translation>Diesen Assistenten schließen und das zuletzt bearbeitete Projekt öffnen.</translation>
    </message>
    <message>
        <source>Welcome to the &lt;app&gt; start up menu!</source>
        <translation>Willkommen im Startmenü von &lt;app&gt;!</translation>
    </message>
    <message>
        <source>Show this start up menu next time</source>
        <translation>Dieses Startmenü beim nächsten Mal anzeigen</translation>
    </message>
</context>
<context>
    <name>TpnProjectFunction</name>
    <message>
        <source>Create new project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Open a previous project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Re-name current project</source>
        <translation>Projekt umbenennen</translation>
    </message>
    <message>
        <source>Save current project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Save the project under another name</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>You must save project before rename it!</source>
        <translation>Sie müssen das Projekt speichern, bevor Sie es umbenennen!</translation>
    </message>
    <message>
        <source> - Rename project</source>
        <translation> - Projekt umbenennen</translation>
    </message>
</context>
</TS>
