<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>DesignUndo</name>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Add Label</source>
        <translation>Beschriftung hinzufügen</translation>
    </message>
    <message>
        <source>Draw Box</source>
        <translation>Rahmen zeichnen</translation>
    </message>
    <message>
        <source>Delete Picture</source>
        <translation>Bild löschen</translation>
    </message>
    <message>
        <source>Delete Box</source>
        <translation>Rahmen löschen</translation>
    </message>
    <message>
        <source>Delete Label</source>
        <translation>Beschriftung löschen</translation>
    </message>
    <message>
        <source>Delete Prompt</source>
        <translation>Eingabeaufforderung löschen</translation>
    </message>
    <message>
        <source>Picture Color</source>
        <translation>Bildfarbe</translation>
    </message>
    <message>
        <source>Box Color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Label Color</source>
        <translation>Beschriftungsfarbe</translation>
    </message>
    <message>
        <source>Prompt Color</source>
        <translation>Farbe der Eingabeaufforderung</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Field Background</source>
        <translation>Feldhintergrund</translation>
    </message>
    <message>
        <source>Field Foreground</source>
        <translation>Feldvordergrund</translation>
    </message>
    <message>
        <source>Center Picture</source>
        <translation>Bild zentrieren</translation>
    </message>
    <message>
        <source>Center Box</source>
        <translation>Rahmen zentrieren</translation>
    </message>
    <message>
        <source>Center Label</source>
        <translation>Beschriftung zentrieren</translation>
    </message>
    <message>
        <source>Center Prompt</source>
        <translation>Eingabeaufforderung zentrieren</translation>
    </message>
    <message>
        <source>To Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>To Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Snap To Grid</source>
        <translation>Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Grid Size</source>
        <translation>Rastergröße</translation>
    </message>
    <message>
        <source>Add Field</source>
        <translation>Feld hinzufügen</translation>
    </message>
    <message>
        <source>Field Settings</source>
        <translation>Feldeinstellungen</translation>
    </message>
    <message>
        <source>Field Format</source>
        <translation>Feldformat</translation>
    </message>
    <message>
        <source>Delete Field</source>
        <translation>Feld löschen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>UnderLine</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Tippen</translation>
    </message>
    <message>
        <source>Field Width</source>
        <translation>Feldbreite</translation>
    </message>
    <message>
        <source>Move Group</source>
        <translation>Gruppe verschieben</translation>
    </message>
    <message>
        <source>Move Picture</source>
        <translation>Bild verschieben</translation>
    </message>
    <message>
        <source>Move Box</source>
        <translation>Rahmen verschieben</translation>
    </message>
    <message>
        <source>Move Label</source>
        <translation>Beschriftung verschieben</translation>
    </message>
    <message>
        <source>Move Prompt</source>
        <translation>Eingabeaufforderung verschieben</translation>
    </message>
    <message>
        <source>Resize Picture</source>
        <translation>Bildgröße ändern</translation>
    </message>
    <message>
        <source>Resize Box</source>
        <translation>Rahmengröße ändern</translation>
    </message>
    <message>
        <source>Resize Label</source>
        <translation>Beschriftungsgröße ändern</translation>
    </message>
    <message>
        <source>Resize Prompt</source>
        <translation>Größe der Eingabeaufforderung ändern</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Design</source>
        <translation>&amp;Entwurf</translation>
    </message>
    <message>
        <source>F&amp;ield</source>
        <translation>Fe&amp;ld</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New Using Current &amp;Template</source>
        <translation>Neu mit aktueller &amp;Vorlage</translation>
    </message>
    <message>
        <source>&amp;Open Dorvane</source>
        <translation>Dorvane-Datei ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save Dorvane</source>
        <translation>Dorvane-Datei &amp;speichern</translation>
    </message>
    <message>
        <source>Save Dorvane File &amp;As</source>
        <translation>Dorvane-Datei speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Import Ascii File</source>
        <translation>ASCII-Datei &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Export As Ascii</source>
        <translation>Als ASCII &amp;exportieren</translation>
    </message>
    <message>
        <source>Import From SQLite &amp;Database…</source>
        <translation>Aus SQLite-&amp;Datenbank importieren…</translation>
    </message>
    <message>
        <source>Export to S&amp;QLite Database…</source>
        <translation>In S&amp;QLite-Datenbank exportieren…</translation>
    </message>
    <message>
        <source>&amp;Print Screen Records</source>
        <translation>Datensätze d&amp;rucken</translation>
    </message>
    <message>
        <source>&amp;Recover Unsaved Changes…</source>
        <translation>Ungesicherte Änderungen &amp;wiederherstellen…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo Field Change</source>
        <translation>Feldänderung rückgängig &amp;machen</translation>
    </message>
    <message>
        <source>Und&amp;o Record Changes</source>
        <translation>Datensatzänderungen rückgängig mach&amp;en</translation>
    </message>
    <message>
        <source>Pre&amp;ferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Lock Design</source>
        <translation>Entwurf &amp;sperren</translation>
    </message>
    <message>
        <source>&amp;Copy Record</source>
        <translation>Datensatz &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Ein&amp;fügen</translation>
    </message>
    <message>
        <source>S&amp;earch</source>
        <translation>S&amp;uchen</translation>
    </message>
    <message>
        <source>Search And &amp;Replace</source>
        <translation>Suchen und &amp;Ersetzen</translation>
    </message>
    <message>
        <source>Re-Calculate &amp;Formula Fields</source>
        <translation>Formelfelder neu &amp;berechnen</translation>
    </message>
    <message>
        <source>&amp;Quick Sum</source>
        <translation>Schnell&amp;summe</translation>
    </message>
    <message>
        <source>Insert &amp;Date</source>
        <translation>&amp;Datum einfügen</translation>
    </message>
    <message>
        <source>Add/Cha&amp;nge Picture Or Sound</source>
        <translation>Bild oder Klang hinzufügen/ä&amp;ndern</translation>
    </message>
    <message>
        <source>Copy Picture To &amp;Windows Clipboard</source>
        <translation>Bild in die &amp;Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Add Record</source>
        <translation>Datensatz &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete Record</source>
        <translation>Datensatz &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Sort Records</source>
        <translation>Datensätze s&amp;ortieren</translation>
    </message>
    <message>
        <source>&amp;Edit The Query Record</source>
        <translation>Abfragedatensatz &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Apply Query</source>
        <translation>Abfrage &amp;anwenden</translation>
    </message>
    <message>
        <source>E&amp;dit Query Field Conditions</source>
        <translation>Abfragebe&amp;dingungen der Felder bearbeiten</translation>
    </message>
    <message>
        <source>Query &amp;History</source>
        <translation>Abfrage&amp;verlauf</translation>
    </message>
    <message>
        <source>&amp;Clear Current Query</source>
        <translation>Aktuelle Abfrage &amp;löschen</translation>
    </message>
    <message>
        <source>E&amp;xit Query Record</source>
        <translation>Abfragedatensatz ver&amp;lassen</translation>
    </message>
    <message>
        <source>&amp;View Picture Field</source>
        <translation>Bildfeld an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Play Sound or Midi</source>
        <translation>Klang oder MIDI ab&amp;spielen</translation>
    </message>
    <message>
        <source>Stop Playing &amp;Midi</source>
        <translation>MIDI-Wiedergabe an&amp;halten</translation>
    </message>
    <message>
        <source>&amp;Table View</source>
        <translation>&amp;Tabellenansicht</translation>
    </message>
    <message>
        <source>Filter By &amp;Selection</source>
        <translation>Nach &amp;Auswahl filtern</translation>
    </message>
    <message>
        <source>Filter Excl&amp;uding Selection</source>
        <translation>Auswahl a&amp;usschließen</translation>
    </message>
    <message>
        <source>Sho&amp;w All Records</source>
        <translation>Alle Datensätze an&amp;zeigen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Add &amp;Picture</source>
        <translation>&amp;Bild hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Label</source>
        <translation>Beschri&amp;ftung hinzufügen</translation>
    </message>
    <message>
        <source>Dra&amp;w Box</source>
        <translation>&amp;Rahmen zeichnen</translation>
    </message>
    <message>
        <source>&amp;Delete Current Object</source>
        <translation>Aktuelles Objekt &amp;löschen</translation>
    </message>
    <message>
        <source>Label, Picture, and Prompt C&amp;olor</source>
        <translation>&amp;Farbe von Beschriftung, Bild und Eingabeaufforderung</translation>
    </message>
    <message>
        <source>B&amp;ackground Screen</source>
        <translation>Bildschirm&amp;hintergrund</translation>
    </message>
    <message>
        <source>Field Backgro&amp;und</source>
        <translation>Feld&amp;hintergrund</translation>
    </message>
    <message>
        <source>Fi&amp;eld Foreground</source>
        <translation>Feld&amp;vordergrund</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Zentrieren</translation>
    </message>
    <message>
        <source>To &amp;Front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>To &amp;Back</source>
        <translation>In den Hinter&amp;grund</translation>
    </message>
    <message>
        <source>Snap To &amp;Grid</source>
        <translation>Am &amp;Raster ausrichten</translation>
    </message>
    <message>
        <source>C&amp;hange Grid Size</source>
        <translation>Raster&amp;größe ändern</translation>
    </message>
    <message>
        <source>1/4&quot;</source>
        <translation>1/4 Zoll</translation>
    </message>
    <message>
        <source>1/8&quot;</source>
        <translation>1/8 Zoll</translation>
    </message>
    <message>
        <source>1/16&quot;</source>
        <translation>1/16 Zoll</translation>
    </message>
    <message>
        <source>&amp;Show Grid</source>
        <translation>Raster an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Add Field</source>
        <translation>Feld &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Field Settings</source>
        <translation>Feld&amp;einstellungen</translation>
    </message>
    <message>
        <source>F&amp;ield Format</source>
        <translation>Feld&amp;format</translation>
    </message>
    <message>
        <source>Currency     </source>
        <translation>Währung      </translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Festkomma</translation>
    </message>
    <message>
        <source>Leading Zeros</source>
        <translation>Führende Nullen</translation>
    </message>
    <message>
        <source>Commas</source>
        <translation>Tausendertrennzeichen</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>Fortlaufend</translation>
    </message>
    <message>
        <source>Small Size   </source>
        <translation>Klein        </translation>
    </message>
    <message>
        <source>Medium-Small </source>
        <translation>Mittelklein  </translation>
    </message>
    <message>
        <source>Medium       </source>
        <translation>Mittel       </translation>
    </message>
    <message>
        <source>Medium-Large </source>
        <translation>Mittelgroß   </translation>
    </message>
    <message>
        <source>Large        </source>
        <translation>Groß         </translation>
    </message>
    <message>
        <source>&amp;Delete Field</source>
        <translation>Feld &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Fonts</source>
        <translation>&amp;Schriftarten</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;UnderLine</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über Dorvane</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Dorvane</source>
        <translation>Dorvane</translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation>Datei vorhanden</translation>
    </message>
    <message>
        <source>Delete Dorvane Record</source>
        <translation>Dorvane-Datensatz löschen</translation>
    </message>
    <message>
        <source>Delete Field</source>
        <translation>Feld löschen</translation>
    </message>
    <message>
        <source>Import ASCII File</source>
        <translation>ASCII-Datei importieren</translation>
    </message>
    <message>
        <source>Import SQLite Database</source>
        <translation>SQLite-Datenbank importieren</translation>
    </message>
    <message>
        <source>%1 Has Not Been Saved Since Last Changed. Save It Now?</source>
        <translation>%1 wurde seit der letzten Änderung nicht gespeichert. Jetzt speichern?</translation>
    </message>
    <message>
        <source>%1 already exists.  WARNING!  Saving only the Query Records in this file will destroy its original contents!  If this is not your intention you should save the Query Records in a file with a DIFFERENT name!  Continue?</source>
        <translation>%1 ist bereits vorhanden.  WARNUNG!  Werden nur die Abfragedatensätze in dieser Datei gespeichert, geht ihr bisheriger Inhalt verloren!  Wenn Sie das nicht wollen, speichern Sie die Abfragedatensätze in einer Datei mit ANDEREM Namen!  Fortfahren?</translation>
    </message>
    <message>
        <source>%1 already exists.  Overwrite it?</source>
        <translation>%1 ist bereits vorhanden.  Überschreiben?</translation>
    </message>
    <message>
        <source>%1.DHF already exists.  Overwrite it?</source>
        <translation>%1.DHF ist bereits vorhanden.  Überschreiben?</translation>
    </message>
    <message>
        <source>File Error! Check To Make Sure You Have A Disk In The Specified Drive.</source>
        <translation>Dateifehler! Prüfen Sie, ob das angegebene Laufwerk bereit ist.</translation>
    </message>
    <message>
        <source>File Error! Check To Make Sure You Have A Disk In The Specified Drive.

%1</source>
        <translation>Dateifehler! Prüfen Sie, ob das angegebene Laufwerk bereit ist.

%1</translation>
    </message>
    <message>
        <source>%1.DNF Is In Use By Another Program.  Save It Anyway?</source>
        <translation>%1.DNF wird von einem anderen Programm verwendet.  Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1.DNF Is In Use By Another Program.  Open It Anyway?</source>
        <translation>%1.DNF wird von einem anderen Programm verwendet.  Trotzdem öffnen?</translation>
    </message>
    <message>
        <source>%1.DNF Has Been Changed By Another Program Since It Was Read.  Overwrite It?</source>
        <translation>%1.DNF wurde seit dem Lesen von einem anderen Programm geändert.  Überschreiben?</translation>
    </message>
    <message>
        <source>The file holds more than 32767 records: only the first 32767 were read, %1 were left out.</source>
        <translation>Die Datei enthält mehr als 32767 Datensätze: nur die ersten 32767 wurden gelesen, %1 wurden ausgelassen.</translation>
    </message>
    <message>
        <source>Only the first 32767 records were read: saving will remove the other %1 from the file.  Save anyway?</source>
        <translation>Nur die ersten 32767 Datensätze wurden gelesen: beim Speichern werden die übrigen %1 aus der Datei entfernt.  Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Query Records Saved Under Filename: %1.DNF</source>
        <translation>Abfragedatensätze gespeichert unter dem Dateinamen: %1.DNF</translation>
    </message>
    <message>
        <source>%1 Is An Invalid Date!</source>
        <translation>%1 ist kein gültiges Datum!</translation>
    </message>
    <message>
        <source>Delete These %1 Records From The Database?  Are you sure?</source>
        <translation>Diese %1 Datensätze aus der Datenbank löschen?  Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Delete This Record From The Database?  Are you sure?</source>
        <translation>Diesen Datensatz aus der Datenbank löschen?  Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Delete This Field From The Database?  Are you sure?</source>
        <translation>Dieses Feld aus der Datenbank löschen?  Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Paste Record Over Current Record?</source>
        <translation>Datensatz über den aktuellen Datensatz einfügen?</translation>
    </message>
    <message>
        <source>Condition %1 Requires a search string!</source>
        <translation>Bedingung %1 braucht einen Suchtext!</translation>
    </message>
    <message>
        <source>Search Complete:%1 Occurances Found.</source>
        <translation>Suche beendet:%1 Fundstellen gefunden.</translation>
    </message>
    <message>
        <source>File: %1 Has Been Created.</source>
        <translation>Datei %1 wurde erstellt.</translation>
    </message>
    <message>
        <source>The SQLite database could not be made: %1.</source>
        <translation>Die SQLite-Datenbank konnte nicht erstellt werden: %1.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the job: %2. Nothing was printed.</source>
        <translation>Der Drucker &quot;%1&quot; hat den Auftrag nicht angenommen: %2. Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>Printing could not begin: %1. Nothing was printed.</source>
        <translation>Das Drucken konnte nicht beginnen: %1. Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>No printer can be used: %1. The print dialog can still print to a file.</source>
        <translation>Kein Drucker ist verwendbar: %1. Der Druckdialog kann trotzdem in eine Datei drucken.</translation>
    </message>
    <message>
        <source>The database cannot hold more than 32767 records.</source>
        <translation>Die Datenbank kann nicht mehr als 32767 Datensätze aufnehmen.</translation>
    </message>
    <message>
        <source>Query History is too large!  Start a new History.</source>
        <translation>Der Abfrageverlauf ist zu groß!  Beginnen Sie einen neuen Verlauf.</translation>
    </message>
    <message>
        <source>You cannot delete the last Record!</source>
        <translation>Der letzte Datensatz kann nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>You cannot delete the last Query Record while a Query is applied! Clear the Query, then delete this record.</source>
        <translation>Der letzte Abfragedatensatz kann nicht gelöscht werden, während eine Abfrage angewendet ist! Löschen Sie die Abfrage und dann diesen Datensatz.</translation>
    </message>
    <message>
        <source>List Has Been Copied.</source>
        <translation>Die Liste wurde kopiert.</translation>
    </message>
    <message>
        <source>The pasted cells reach beyond the last row of the table.</source>
        <translation>Die eingefügten Zellen reichen über die letzte Zeile der Tabelle hinaus.</translation>
    </message>
    <message>
        <source>The pasted cells reach beyond the last column of the table.</source>
        <translation>Die eingefügten Zellen reichen über die letzte Spalte der Tabelle hinaus.</translation>
    </message>
    <message>
        <source>Syntax Error With String.</source>
        <translation>Syntaxfehler im Text.</translation>
    </message>
    <message>
        <source>Invalid Saved Label Path!</source>
        <translation>Ungültiger gespeicherter Etikettenpfad!</translation>
    </message>
    <message>
        <source>Formula Too Long!</source>
        <translation>Formel zu lang!</translation>
    </message>
    <message>
        <source>Cannot Save File.  No Fields Have Been Selected!</source>
        <translation>Datei kann nicht gespeichert werden.  Es wurden keine Felder gewählt!</translation>
    </message>
    <message>
        <source>A Formula Field cannot be made incremental.</source>
        <translation>Ein Formelfeld kann nicht fortlaufend sein.</translation>
    </message>
    <message>
        <source>There are no unsaved changes to recover.</source>
        <translation>Es gibt keine ungesicherten Änderungen zum Wiederherstellen.</translation>
    </message>
    <message>
        <source>New Dorvane has been created.</source>
        <translation>Neue Dorvane-Datei wurde erstellt.</translation>
    </message>
    <message>
        <source>Sorry... Your printer page size does not match your label page size!  Print Manager should to be set to &apos;Portrait&apos;.</source>
        <translation>Leider passt die Seitengröße des Druckers nicht zur Seitengröße der Etiketten!  Der Druck-Manager sollte auf &apos;Hochformat&apos; gestellt sein.</translation>
    </message>
    <message>
        <source>Only 15 Numeric Fields are allowed in Dorvane.</source>
        <translation>In Dorvane sind nur 15 Zahlenfelder erlaubt.</translation>
    </message>
    <message>
        <source>Only 10 List and Data List Fields are allowed in Dorvane.</source>
        <translation>In Dorvane sind nur 10 Listen- und Datenlistenfelder erlaubt.</translation>
    </message>
    <message>
        <source>Only 3 Note Fields are allowed in Dorvane.</source>
        <translation>In Dorvane sind nur 3 Notizfelder erlaubt.</translation>
    </message>
    <message>
        <source>Only 1 Picture Field is allowed in Dorvane.</source>
        <translation>In Dorvane ist nur 1 Bildfeld erlaubt.</translation>
    </message>
    <message>
        <source>Query must first be cleared.</source>
        <translation>Die Abfrage muss zuerst gelöscht werden.</translation>
    </message>
    <message>
        <source>No record matches the filter; all the records shown before are kept.</source>
        <translation>Kein Datensatz passt zum Filter; alle bisher gezeigten Datensätze bleiben.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into the record numbers.</source>
        <translation>„%1“ kann nicht in die Datensatznummern eingefügt werden.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into %2: it holds characters a record cannot hold.</source>
        <translation>„%1“ kann nicht in %2 eingefügt werden: Der Wert enthält Zeichen, die ein Datensatz nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into %2: only a Note holds line breaks.</source>
        <translation>„%1“ kann nicht in %2 eingefügt werden: Nur ein Notizfeld nimmt Zeilenumbrüche auf.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into %2: its values are not typed in the table.</source>
        <translation>„%1“ kann nicht in %2 eingefügt werden: Seine Werte werden nicht in der Tabelle eingegeben.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into %2: it is not a number.</source>
        <translation>„%1“ kann nicht in %2 eingefügt werden: Der Wert ist keine Zahl.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into %2: it is not a date.</source>
        <translation>„%1“ kann nicht in %2 eingefügt werden: Der Wert ist kein Datum.</translation>
    </message>
    <message>
        <source>Cannot paste "%1" into %2: it is not one of the field's choices.</source>
        <translation>„%1“ kann nicht in %2 eingefügt werden: Der Wert ist keiner der Einträge des Feldes.</translation>
    </message>
    <message>
        <source>~%1~ Is An Invalid Field For Formula!</source>
        <translation>~%1~ ist kein gültiges Feld für die Formel!</translation>
    </message>
    <message>
        <source>~%1~ Is Not A Valid Field Name!</source>
        <translation>~%1~ ist kein gültiger Feldname!</translation>
    </message>
    <message>
        <source>~%1~!  Can't Display This Expression!</source>
        <translation>~%1~!  Dieser Ausdruck kann nicht angezeigt werden!</translation>
    </message>
    <message>
        <source>~%1~ Is An Invalid Operand!</source>
        <translation>~%1~ ist kein gültiger Operand!</translation>
    </message>
    <message>
        <source>~%1~!  Unrecognized Command Or Operand!</source>
        <translation>~%1~!  Unbekannter Befehl oder Operand!</translation>
    </message>
    <message>
        <source>*If* Keyword Must Be First!</source>
        <translation>Das Schlüsselwort *If* muss am Anfang stehen!</translation>
    </message>
    <message>
        <source>*Display* Is Misplaced!</source>
        <translation>*Display* steht an der falschen Stelle!</translation>
    </message>
    <message>
        <source>Invalid Name.  Name Must Be Between 1 And 20 Characters In Length.</source>
        <translation>Ungültiger Name.  Der Name muss 1 bis 20 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>Invalid Name.  You Can Only Use Upper And Lower Case Alphebetic Characters, Numbers And The Underscore For Your Field Name.</source>
        <translation>Ungültiger Name.  Ein Feldname darf nur Groß- und Kleinbuchstaben, Ziffern und den Unterstrich enthalten.</translation>
    </message>
    <message>
        <source>That Field Name Already Exists!</source>
        <translation>Dieser Feldname ist bereits vorhanden!</translation>
    </message>
    <message>
        <source>Field Description</source>
        <translation>Feldbeschreibung</translation>
    </message>
    <message>
        <source>Changing a LIST FIELD will erase all LIST DATA.  Are you sure you want to change this field type?</source>
        <translation>Beim Ändern eines LISTENFELDES werden alle LISTENDATEN gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Deleting a LIST FIELD will erase all LIST DATA.  Are you sure you want to delete this field?</source>
        <translation>Beim Löschen eines LISTENFELDES werden alle LISTENDATEN gelöscht.  Möchten Sie dieses Feld wirklich löschen?</translation>
    </message>
    <message>
        <source>Changing a NOTE FIELD will erase all NOTE DATA.  Are you sure you want to change this field type?</source>
        <translation>Beim Ändern eines NOTIZFELDES werden alle NOTIZDATEN gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Deleting a NOTE FIELD will erase all NOTE DATA.  Are you sure you want to delete this field?</source>
        <translation>Beim Löschen eines NOTIZFELDES werden alle NOTIZDATEN gelöscht.  Möchten Sie dieses Feld wirklich löschen?</translation>
    </message>
    <message>
        <source>Changing a FORMULA FIELD will erase it.  Are you sure you want to change this field type?</source>
        <translation>Beim Ändern eines FORMELFELDES wird es gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Deleting a FORMULA FIELD will erase it.  Are you sure you want to delete this field?</source>
        <translation>Beim Löschen eines FORMELFELDES wird es gelöscht.  Möchten Sie dieses Feld wirklich löschen?</translation>
    </message>
    <message>
        <source>Changing a DATA LIST FIELD will erase all LIST DATA.  Are you sure you want to change this field type?</source>
        <translation>Beim Ändern eines DATENLISTENFELDES werden alle LISTENDATEN gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Deleting a DATA LIST FIELD will erase all LIST DATA.  Are you sure you want to delete this field?</source>
        <translation>Beim Löschen eines DATENLISTENFELDES werden alle LISTENDATEN gelöscht.  Möchten Sie dieses Feld wirklich löschen?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Character will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Text ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Character will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Text ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Numeric will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Zahl ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Numeric will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Zahl ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to List will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Liste ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to List will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Liste ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Date will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Datum ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Date will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Datum ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Note will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Notiz ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Note will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Notiz ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Picture will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Bild/Klang ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Picture will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Bild/Klang ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Formula will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Formel ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Formula will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Formel ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Data List will erase its value in %2 record.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Datenliste ändern, wird sein Wert in %2 Datensatz gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Changing the type of the field %1 to Data List will erase its value in %2 records.  Are you sure you want to change this field type?</source>
        <translation>Wenn Sie den Typ des Feldes %1 in Datenliste ändern, wird sein Wert in %2 Datensätzen gelöscht.  Möchten Sie den Feldtyp wirklich ändern?</translation>
    </message>
    <message>
        <source>Dorvane was not closed normally. Unsaved changes to %1 were kept at %3.

Recover them? No keeps them for a week; File, Recover Unsaved Changes… opens them until then.</source>
        <translation>Dorvane wurde nicht normal beendet. Ungesicherte Änderungen an %1 wurden um %3 aufbewahrt.

Wiederherstellen? Nein bewahrt sie eine Woche lang auf; bis dahin öffnet Datei, Ungesicherte Änderungen wiederherstellen… sie.</translation>
    </message>
    <message>
        <source>Dorvane was not closed normally. Unsaved changes to %1 were kept at %3.

The saved document is newer than these changes. Recovered, they open beside it as the untitled document %4; the saved document stays as it is.

Recover them? No keeps them for a week; File, Recover Unsaved Changes… opens them until then.</source>
        <translation>Dorvane wurde nicht normal beendet. Ungesicherte Änderungen an %1 wurden um %3 aufbewahrt.

Das gespeicherte Dokument ist neuer als diese Änderungen. Wiederhergestellt öffnen sie sich daneben als unbenanntes Dokument %4; das gespeicherte Dokument bleibt, wie es ist.

Wiederherstellen? Nein bewahrt sie eine Woche lang auf; bis dahin öffnet Datei, Ungesicherte Änderungen wiederherstellen… sie.</translation>
    </message>
    <message>
        <source>Dorvane was not closed normally. Unsaved changes to %1 were kept at %3.

The document is no longer there. Recovered, the changes open as the untitled document %4.

Recover them? No keeps them for a week; File, Recover Unsaved Changes… opens them until then.</source>
        <translation>Dorvane wurde nicht normal beendet. Ungesicherte Änderungen an %1 wurden um %3 aufbewahrt.

Das Dokument ist nicht mehr vorhanden. Wiederhergestellt öffnen sich die Änderungen als unbenanntes Dokument %4.

Wiederherstellen? Nein bewahrt sie eine Woche lang auf; bis dahin öffnet Datei, Ungesicherte Änderungen wiederherstellen… sie.</translation>
    </message>
    <message>
        <source>Dorvane was not closed normally. Unsaved changes to %1 in %2 were kept at %3.

Recover them? No keeps them for a week; File, Recover Unsaved Changes… opens them until then.</source>
        <translation>Dorvane wurde nicht normal beendet. Ungesicherte Änderungen an %1 in %2 wurden um %3 aufbewahrt.

Wiederherstellen? Nein bewahrt sie eine Woche lang auf; bis dahin öffnet Datei, Ungesicherte Änderungen wiederherstellen… sie.</translation>
    </message>
    <message>
        <source>Dorvane was not closed normally. Unsaved changes to %1 in %2 were kept at %3.

The saved document is newer than these changes. Recovered, they open beside it as the untitled document %4; the saved document stays as it is.

Recover them? No keeps them for a week; File, Recover Unsaved Changes… opens them until then.</source>
        <translation>Dorvane wurde nicht normal beendet. Ungesicherte Änderungen an %1 in %2 wurden um %3 aufbewahrt.

Das gespeicherte Dokument ist neuer als diese Änderungen. Wiederhergestellt öffnen sie sich daneben als unbenanntes Dokument %4; das gespeicherte Dokument bleibt, wie es ist.

Wiederherstellen? Nein bewahrt sie eine Woche lang auf; bis dahin öffnet Datei, Ungesicherte Änderungen wiederherstellen… sie.</translation>
    </message>
    <message>
        <source>Dorvane was not closed normally. Unsaved changes to %1 in %2 were kept at %3.

The document is no longer there. Recovered, the changes open as the untitled document %4.

Recover them? No keeps them for a week; File, Recover Unsaved Changes… opens them until then.</source>
        <translation>Dorvane wurde nicht normal beendet. Ungesicherte Änderungen an %1 in %2 wurden um %3 aufbewahrt.

Das Dokument ist nicht mehr vorhanden. Wiederhergestellt öffnen sich die Änderungen als unbenanntes Dokument %4.

Wiederherstellen? Nein bewahrt sie eine Woche lang auf; bis dahin öffnet Datei, Ungesicherte Änderungen wiederherstellen… sie.</translation>
    </message>
    <message>
        <source>Dorvane cannot keep recovery copies of unsaved changes in the recovery folder.

Work goes on, but save often: a crash would lose the changes since the last save.</source>
        <translation>Dorvane kann im Wiederherstellungsordner keine Wiederherstellungskopien ungesicherter Änderungen aufbewahren.

Sie können weiterarbeiten, aber speichern Sie oft: Ein Absturz verlöre die Änderungen seit dem letzten Speichern.</translation>
    </message>
    <message>
        <source>Dorvane cannot keep recovery copies of unsaved changes in the recovery folder: %2.

Work goes on, but save often: a crash would lose the changes since the last save.</source>
        <translation>Dorvane kann im Wiederherstellungsordner keine Wiederherstellungskopien ungesicherter Änderungen aufbewahren: %2.

Sie können weiterarbeiten, aber speichern Sie oft: Ein Absturz verlöre die Änderungen seit dem letzten Speichern.</translation>
    </message>
    <message>
        <source>Dorvane cannot keep recovery copies of unsaved changes in %1.

Work goes on, but save often: a crash would lose the changes since the last save.</source>
        <translation>Dorvane kann in %1 keine Wiederherstellungskopien ungesicherter Änderungen aufbewahren.

Sie können weiterarbeiten, aber speichern Sie oft: Ein Absturz verlöre die Änderungen seit dem letzten Speichern.</translation>
    </message>
    <message>
        <source>Dorvane cannot keep recovery copies of unsaved changes in %1: %2.

Work goes on, but save often: a crash would lose the changes since the last save.</source>
        <translation>Dorvane kann in %1 keine Wiederherstellungskopien ungesicherter Änderungen aufbewahren: %2.

Sie können weiterarbeiten, aber speichern Sie oft: Ein Absturz verlöre die Änderungen seit dem letzten Speichern.</translation>
    </message>
    <message>
        <source>The file is %1 text: %2 character(s) without a Windows-1252 form were imported as "?".</source>
        <translation>Die Datei ist %1-Text: %2 Zeichen ohne Windows-1252-Form wurden als „?“ importiert.</translation>
    </message>
    <message>
        <source>The file mixes UTF-8 and Windows-1252 text. It was read as Windows-1252: its UTF-8 characters show as two or three other characters each.</source>
        <translation>Die Datei mischt UTF-8- und Windows-1252-Text. Sie wurde als Windows-1252 gelesen: Ihre UTF-8-Zeichen erscheinen als je zwei oder drei andere Zeichen.</translation>
    </message>
    <message>
        <source>%1 line(s) hold more or fewer values than the first line (%2), the first of them line %3. The values were read in order, so from there on records may hold values in other fields.</source>
        <translation>%1 Zeile(n) enthalten mehr oder weniger Werte als die erste Zeile (%2), die erste davon Zeile %3. Die Werte wurden der Reihe nach gelesen, ab dort können Datensätze also Werte in anderen Feldern enthalten.</translation>
    </message>
    <message>
        <source>Import file is of incorrect type. %1</source>
        <translation>Die Importdatei hat den falschen Typ. %1</translation>
    </message>
    <message>
        <source>The first line holds %1 values, but a document has at most 50 fields: the values after the 50th of every record were left out.</source>
        <translation>Die erste Zeile enthält %1 Werte, ein Dokument hat aber höchstens 50 Felder: Die Werte nach dem 50. jedes Datensatzes wurden weggelassen.</translation>
    </message>
    <message>
        <source>The file holds more than 32767 records: only the first 32767 were imported.</source>
        <translation>Die Datei enthält mehr als 32767 Datensätze: Nur die ersten 32767 wurden importiert.</translation>
    </message>
    <message>
        <source>Operation complete.</source>
        <translation>Vorgang abgeschlossen.</translation>
    </message>
    <message>
        <source>Dorvane had a problem with the import.  Check to make sure the ASCII file is in the proper format.</source>
        <translation>Beim Import ist ein Problem aufgetreten.  Prüfen Sie, ob die ASCII-Datei das richtige Format hat.</translation>
    </message>
    <message>
        <source>File not found. %1</source>
        <translation>Datei nicht gefunden. %1</translation>
    </message>
    <message>
        <source>The file is not an SQLite database that can be read: %1.</source>
        <translation>Die Datei ist keine lesbare SQLite-Datenbank: %1.</translation>
    </message>
    <message>
        <source>The database has no table named "%1".</source>
        <translation>Die Datenbank hat keine Tabelle namens „%1“.</translation>
    </message>
    <message>
        <source>The table cannot be read: %1.</source>
        <translation>Die Tabelle kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>A document has at most 15 Numeric fields: the numeric columns after the 15th were imported as Character fields.</source>
        <translation>Ein Dokument hat höchstens 15 Zahlenfelder: Die Zahlenspalten nach der 15. wurden als Textfelder importiert.</translation>
    </message>
    <message>
        <source>The column "%1" holds values that are not dates: it was imported as a Character field.</source>
        <translation>Die Spalte „%1“ enthält Werte, die keine Daten sind: Sie wurde als Textfeld importiert.</translation>
    </message>
    <message>
        <source>The table has %1 columns, but a document has at most 50 fields: the columns after the 50th were left out.</source>
        <translation>Die Tabelle hat %1 Spalten, ein Dokument hat aber höchstens 50 Felder: Die Spalten nach der 50. wurden weggelassen.</translation>
    </message>
    <message>
        <source>The table holds more than 32767 rows: only the first 32767 were imported.</source>
        <translation>Die Tabelle enthält mehr als 32767 Zeilen: Nur die ersten 32767 wurden importiert.</translation>
    </message>
    <message>
        <source>%1 binary value(s) (BLOB) were left out.</source>
        <translation>%1 Binärwert(e) (BLOB) wurden weggelassen.</translation>
    </message>
    <message>
        <source>%1 character(s) without a Windows-1252 form were imported as "?".</source>
        <translation>%1 Zeichen ohne Windows-1252-Form wurden als „?“ importiert.</translation>
    </message>
    <message>
        <source>The database holds no table to import.</source>
        <translation>Die Datenbank enthält keine Tabelle zum Importieren.</translation>
    </message>
    <message>
        <source>The database holds %1 tables: "%2" was imported.</source>
        <translation>Die Datenbank enthält %1 Tabellen: „%2“ wurde importiert.</translation>
    </message>
</context>
<context>
    <name>dorvane::AboutBox</name>
    <message>
        <source>About Dorvane</source>
        <translation>Über Dorvane</translation>
    </message>
    <message>
        <source>Your own desktop database</source>
        <translation>Ihre eigene Datenbank für den Desktop</translation>
    </message>
    <message>
        <source>The Dorvane Project</source>
        <translation>Das Dorvane-Projekt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>dorvane::ColourDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::ConditionsDialog</name>
    <message>
        <source>Query Conditions</source>
        <translation>Abfragebedingungen</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1, condition %2</source>
        <translation>%1, Bedingung %2</translation>
    </message>
</context>
<context>
    <name>dorvane::DigitsDialog</name>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::ExportDialog</name>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Dorvane Fields</source>
        <translation>Dorvane-Felder</translation>
    </message>
    <message>
        <source>Fields To Save In File:</source>
        <translation>In der Datei zu speichernde Felder:</translation>
    </message>
    <message>
        <source>&amp;Add -&gt;</source>
        <translation>&amp;Hinzufügen -&gt;</translation>
    </message>
    <message>
        <source>&lt;- &amp;Remove</source>
        <translation>&lt;- &amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Add All -&gt;</source>
        <translation>&amp;Alle hinzufügen -&gt;</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
</context>
<context>
    <name>dorvane::FieldDialog</name>
    <message>
        <source>Field Description</source>
        <translation>Feldbeschreibung</translation>
    </message>
    <message>
        <source>Field Type</source>
        <translation>Feldtyp</translation>
    </message>
    <message>
        <source>Tab Order up</source>
        <translation>Tab-Reihenfolge nach oben</translation>
    </message>
    <message>
        <source>Tab Order down</source>
        <translation>Tab-Reihenfolge nach unten</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>Formel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Tab Order</source>
        <translation>&amp;Tab-Reihenfolge</translation>
    </message>
    <message>
        <source>&amp;Fields</source>
        <translation>&amp;Felder</translation>
    </message>
    <message>
        <source>Character Field</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Numeric Field</source>
        <translation>Zahlenfeld</translation>
    </message>
    <message>
        <source>List Field</source>
        <translation>Listenfeld</translation>
    </message>
    <message>
        <source>Date Field</source>
        <translation>Datumsfeld</translation>
    </message>
    <message>
        <source>Note Field</source>
        <translation>Notizfeld</translation>
    </message>
    <message>
        <source>Pic/Sound Field</source>
        <translation>Bild-/Klangfeld</translation>
    </message>
    <message>
        <source>Formula Field</source>
        <translation>Formelfeld</translation>
    </message>
    <message>
        <source>Data List Field</source>
        <translation>Datenlistenfeld</translation>
    </message>
</context>
<context>
    <name>dorvane::FileDialog</name>
    <message>
        <source>File &amp;Name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Directories:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Dri&amp;ves:</source>
        <translation>&amp;Laufwerke:</translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Save Query Records Only</source>
        <translation>Nur Abfragedatensätze speichern</translation>
    </message>
    <message>
        <source>Document Description</source>
        <translation>Dokumentbeschreibung</translation>
    </message>
    <message>
        <source>Style For Ascii File</source>
        <translation>Art der ASCII-Datei</translation>
    </message>
    <message>
        <source>Comma Delim.</source>
        <translation>Kommagetrennt</translation>
    </message>
    <message>
        <source>Label Ascii</source>
        <translation>Etiketten-ASCII</translation>
    </message>
</context>
<context>
    <name>dorvane::FontsDialog</name>
    <message>
        <source>Dorvane Fonts</source>
        <translation>Dorvane-Schriftarten</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Under</source>
        <translation>Unterstr.</translation>
    </message>
    <message>
        <source>Sample Text</source>
        <translation>Beispieltext</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::HelpWindow</name>
    <message>
        <source>Dorvane Help</source>
        <translation>Dorvane-Hilfe</translation>
    </message>
    <message>
        <source>Search the help</source>
        <translation>Die Hilfe durchsuchen</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>The help file %1 could not be opened.</source>
        <translation>Die Hilfedatei %1 konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>dorvane::HistoryWindow</name>
    <message>
        <source>Query History</source>
        <translation>Abfrageverlauf</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Load History</source>
        <translation>Verlauf laden</translation>
    </message>
    <message>
        <source>Save History</source>
        <translation>Verlauf speichern</translation>
    </message>
    <message>
        <source>New History</source>
        <translation>Neuer Verlauf</translation>
    </message>
    <message>
        <source>Printing is not available</source>
        <translation>Drucken ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Print History</source>
        <translation>Verlauf drucken</translation>
    </message>
    <message>
        <source>Enter A Header For The History Printout (optional; 50 characters max.):</source>
        <translation>Überschrift für den Ausdruck des Verlaufs (freiwillig; höchstens 50 Zeichen):</translation>
    </message>
    <message>
        <source>C&amp;ontinue</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New History</source>
        <translation>&amp;Neuer Verlauf</translation>
    </message>
    <message>
        <source>&amp;Load History</source>
        <translation>Verlauf &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Save History</source>
        <translation>Verlauf &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Print </source>
        <translation>&amp;Drucken </translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Totals</source>
        <translation>&amp;Summen</translation>
    </message>
    <message>
        <source>&amp;Setup Query Totals</source>
        <translation>Abfrage&amp;summen einrichten</translation>
    </message>
</context>
<context>
    <name>dorvane::ImportDialog</name>
    <message>
        <source>Import ASCII File </source>
        <translation>ASCII-Datei importieren </translation>
    </message>
    <message>
        <source>Okay</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::ListEditorDialog</name>
    <message>
        <source>Add To Field List</source>
        <translation>Zur Feldliste hinzufügen</translation>
    </message>
    <message>
        <source>Current List:</source>
        <translation>Aktuelle Liste:</translation>
    </message>
    <message>
        <source>Item To Add:</source>
        <translation>Neuer Eintrag:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>C&amp;opy This List</source>
        <translation>Liste &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste List</source>
        <translation>Liste &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Datum</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>Date/Ti&amp;me</source>
        <translation>Datum/Uhr&amp;zeit</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>To add a blank item, type &lt;&lt;blank&gt;&gt; in the Item To Add box.</source>
        <translation>Für einen leeren Eintrag geben Sie &lt;&lt;blank&gt;&gt; in das Feld Neuer Eintrag ein.</translation>
    </message>
    <message>
        <source>Insert:</source>
        <translation>Einfügen:</translation>
    </message>
</context>
<context>
    <name>dorvane::MainWindow</name>
    <message>
        <source>Query Record</source>
        <translation>Abfragedatensatz</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>dorvane::PageView</name>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page position</source>
        <translation>Position auf der Seite</translation>
    </message>
</context>
<context>
    <name>dorvane::PageZoom</name>
    <message>
        <source>Zoom of the page (View menu, Ctrl++, Ctrl+-, Ctrl+0)</source>
        <translation>Zoomstufe der Seite (Menü Ansicht, Strg++, Strg+-, Strg+0)</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <translation>Zoom %1 %</translation>
    </message>
</context>
<context>
    <name>dorvane::PictureViewer</name>
    <message>
        <source>Picture Field</source>
        <translation>Bildfeld</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>dorvane::PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Dorvane User Preferences</source>
        <translation>Dorvane-Benutzereinstellungen</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Default Design Font</source>
        <translation>Standardschrift für den Entwurf</translation>
    </message>
    <message>
        <source>Path For Saved Files</source>
        <translation>Ordner für gespeicherte Dateien</translation>
    </message>
</context>
<context>
    <name>dorvane::PrintProgressDialog</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::PrintSetupDialog</name>
    <message>
        <source>Print Record</source>
        <translation>Datensatz drucken</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Number of copies?</source>
        <translation>Anzahl der Kopien?</translation>
    </message>
    <message>
        <source>Top Margin:</source>
        <translation>Oberer Rand:</translation>
    </message>
    <message>
        <source>Left Margin:</source>
        <translation>Linker Rand:</translation>
    </message>
    <message>
        <source>Print Current Record</source>
        <translation>Aktuellen Datensatz drucken</translation>
    </message>
    <message>
        <source>Print All Records</source>
        <translation>Alle Datensätze drucken</translation>
    </message>
    <message>
        <source>Print Queried Records</source>
        <translation>Abgefragte Datensätze drucken</translation>
    </message>
    <message>
        <source>Print In Color</source>
        <translation>In Farbe drucken</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::QuickSumDialog</name>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::RecordView</name>
    <message>
        <source>Add to %1</source>
        <translation>Zu %1 hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
</context>
<context>
    <name>dorvane::RecoveryCopiesDialog</name>
    <message>
        <source>Recover Unsaved Changes</source>
        <translation>Ungesicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>Unsaved changes kept when Dorvane was not closed normally. The chosen changes open as an untitled document; the saved document stays as it is.</source>
        <translation>Ungesicherte Änderungen, die aufbewahrt wurden, als Dorvane nicht regulär beendet wurde. Die gewählten Änderungen öffnen sich als unbenanntes Dokument; das gespeicherte Dokument bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Kept at</source>
        <translation>Aufbewahrt am</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::SearchDialog</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search For: (Enter &apos;&lt;&lt;blank&gt;&gt;&apos; for empty field)</source>
        <translation>Suchen nach: (&apos;&lt;&lt;blank&gt;&gt;&apos; für ein leeres Feld eingeben)</translation>
    </message>
    <message>
        <source>Replace With:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>W&amp;hole Word Only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>&amp;Match Case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Re&amp;place All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>&amp;All Fields</source>
        <translation>Alle &amp;Felder</translation>
    </message>
    <message>
        <source>C&amp;urrent Field</source>
        <translation>Akt&amp;uelles Feld</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Über&amp;springen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Replace This Occurance?</source>
        <translation>Diese Fundstelle ersetzen?</translation>
    </message>
    <message>
        <source>Continue Searching?</source>
        <translation>Weitersuchen?</translation>
    </message>
</context>
<context>
    <name>dorvane::SortDialog</name>
    <message>
        <source>Sort Records</source>
        <translation>Datensätze sortieren</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Alphanumeric Sort (Fast)</source>
        <translation>Alphanumerisch sortieren (schnell)</translation>
    </message>
    <message>
        <source>Numeric/Date  (Slow)</source>
        <translation>Nach Zahl/Datum  (langsam)</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>dorvane::TableSearchBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Filter %1:</source>
        <translation>Filter %1:</translation>
    </message>
</context>
<context>
    <name>dorvane::TableView</name>
    <message>
        <source>&amp;Hide Column</source>
        <translation>Spalte &amp;ausblenden</translation>
    </message>
    <message>
        <source>&amp;Show All Columns</source>
        <translation>Alle Spalten an&amp;zeigen</translation>
    </message>
</context>
<context>
    <name>dorvane::ToolStrip</name>
    <message>
        <source>Lock Design</source>
        <translation>Entwurf sperren</translation>
    </message>
    <message>
        <source>Open Dorvane</source>
        <translation>Dorvane-Datei öffnen</translation>
    </message>
    <message>
        <source>Save Dorvane</source>
        <translation>Dorvane-Datei speichern</translation>
    </message>
    <message>
        <source>Add Field</source>
        <translation>Feld hinzufügen</translation>
    </message>
    <message>
        <source>Add Label</source>
        <translation>Beschriftung hinzufügen</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>UnderLine</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Snap To Grid</source>
        <translation>Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Add Record</source>
        <translation>Datensatz hinzufügen</translation>
    </message>
    <message>
        <source>Edit or Apply the Query</source>
        <translation>Abfrage bearbeiten oder anwenden</translation>
    </message>
    <message>
        <source>Query History</source>
        <translation>Abfrageverlauf</translation>
    </message>
    <message>
        <source>Clear Current Query</source>
        <translation>Aktuelle Abfrage löschen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Sort Records</source>
        <translation>Datensätze sortieren</translation>
    </message>
    <message>
        <source>Exit Query Record</source>
        <translation>Abfragedatensatz verlassen</translation>
    </message>
    <message>
        <source>Edit Query Field Conditions</source>
        <translation>Abfragebedingungen der Felder bearbeiten</translation>
    </message>
    <message>
        <source>Exit Query</source>
        <translation>Abfrage beenden</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Bedingungen</translation>
    </message>
    <message>
        <source>Text of the selected prompt or label</source>
        <translation>Text der gewählten Eingabeaufforderung oder Beschriftung</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Record number</source>
        <translation>Datensatznummer</translation>
    </message>
</context>
<context>
    <name>FieldType</name>
    <message>
        <source>Character</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild/Klang</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>Formel</translation>
    </message>
    <message>
        <source>Data List</source>
        <translation>Datenliste</translation>
    </message>
</context>
<context>
    <name>DesignStatus</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Eingabeaufforderung</translation>
    </message>
    <message>
        <source>Field Box</source>
        <translation>Feldrahmen</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
</context>
<context>
    <name>QueryOperator</name>
    <message>
        <source>Don't Use</source>
        <translation>Nicht verwenden</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Ist gleich</translation>
    </message>
    <message>
        <source>Doesn't Equal</source>
        <translation>Ist ungleich</translation>
    </message>
    <message>
        <source>Is Greater Than</source>
        <translation>Ist größer als</translation>
    </message>
    <message>
        <source>Is Less Than</source>
        <translation>Ist kleiner als</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Enthält</translation>
    </message>
    <message>
        <source>Doesn't Contain</source>
        <translation>Enthält nicht</translation>
    </message>
    <message>
        <source>Is Blank</source>
        <translation>Ist leer</translation>
    </message>
    <message>
        <source>Is Not Blank</source>
        <translation>Ist nicht leer</translation>
    </message>
    <message>
        <source>And</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Oder</translation>
    </message>
</context>
<context>
    <name>Digits</name>
    <message>
        <source>
Start Increment at what value?</source>
        <translation>
Mit welchem Wert soll die Zählung beginnen?</translation>
    </message>
    <message>
        <source>How many digits to the right of the decimal?</source>
        <translation>Wie viele Stellen nach dem Komma?</translation>
    </message>
    <message>
        <source>
How Many Leading Zeros?</source>
        <translation>
Wie viele führende Nullen?</translation>
    </message>
    <message>
        <source> 0 digits.</source>
        <translation> 0 Stellen.</translation>
    </message>
    <message>
        <source> 0 zeros.</source>
        <translation> 0 Nullen.</translation>
    </message>
</context>
</TS>
