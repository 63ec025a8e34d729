<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>PlateText</name>
    <message>
        <source>Anzahl Knotenpunkte:</source>
        <translation>Number of nodes:</translation>
    </message>
    <message>
        <source>kein Pfad möglich!</source>
        <translation>No path possible!</translation>
    </message>
    <message>
        <source>linke / rechte Maustaste : start- / zielNode bestimmen</source>
        <translation>left / right mouse button : set start / goal node</translation>
    </message>
    <message>
        <source>mittlere Maustaste : einzelnen Node erstellen</source>
        <translation>middle mouse button : create a single node</translation>
    </message>
    <message>
        <source>zuerst mit &apos;Create Nodes&apos; einen Graphen erstellen</source>
        <translation>first build a graph with &apos;Create Nodes&apos;</translation>
    </message>
    <message>
        <source>MausRadius:</source>
        <translation>Mouse radius:</translation>
    </message>
    <message>
        <source>Anlager Dist. Rot:</source>
        <translation>Attach dist. red:</translation>
    </message>
    <message>
        <source>RepelDist. Rot:</source>
        <translation>Repel dist. red:</translation>
    </message>
    <message>
        <source>Stärke der Weg-Markierung:</source>
        <translation>Strength of path marks:</translation>
    </message>
    <message>
        <source>Verfallsrate Markierungen:</source>
        <translation>Decay rate of marks:</translation>
    </message>
    <message>
        <source>Pfad erstellt</source>
        <translation>Path created</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Kein weiterer Knotenpunkt: höchstens %1 Knotenpunkte möglich</source>
        <translation>No more nodes: at most %1 nodes are possible</translation>
    </message>
    <message>
        <source>&apos;%1&apos; weitere Knotenpunkte sind zu viele: höchstens %2 Knotenpunkte möglich</source>
        <translation>&apos;%1&apos; more nodes are too many: at most %2 nodes are possible</translation>
    </message>
</context>
<context>
    <name>TComparisonTable</name>
    <message>
        <source>vorgegebene Suche</source>
        <translation>specified search</translation>
    </message>
    <message>
        <source>Dijkstra</source>
        <translation>Dijkstra</translation>
    </message>
    <message>
        <source>A* (Lehrbuch)</source>
        <translation>A* (textbook)</translation>
    </message>
    <message>
        <source>gierige Suche</source>
        <translation>greedy search</translation>
    </message>
    <message>
        <source>Suche</source>
        <translation>search</translation>
    </message>
    <message>
        <source>Pfad</source>
        <translation>found</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>length</translation>
    </message>
    <message>
        <source>Umweg</source>
        <translation>detour</translation>
    </message>
    <message>
        <source>Kanten</source>
        <translation>edges</translation>
    </message>
    <message>
        <source>expan-
diert</source>
        <translation>expanded</translation>
    </message>
    <message>
        <source>offene
Liste max.</source>
        <translation>open
list max.</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>TExplorer</name>
    <message>
        <source>So &amp;schnell wie möglich</source>
        <translation>As &amp;fast as possible</translation>
    </message>
    <message>
        <source>&amp;60 Bilder pro Sekunde</source>
        <translation>&amp;60 frames per second</translation>
    </message>
    <message>
        <source>&amp;30 Bilder pro Sekunde</source>
        <translation>&amp;30 frames per second</translation>
    </message>
    <message>
        <source>&amp;10 Bilder pro Sekunde</source>
        <translation>&amp;10 frames per second</translation>
    </message>
    <message>
        <source>&amp;2 Bilder pro Sekunde</source>
        <translation>&amp;2 frames per second</translation>
    </message>
    <message>
        <source>&amp;Explorer</source>
        <translation>&amp;Explorer</translation>
    </message>
    <message>
        <source>&amp;Suchüberlagerung</source>
        <translation>&amp;Search overlay</translation>
    </message>
    <message>
        <source>Suche &amp;verfolgen</source>
        <translation>&amp;Follow the search</translation>
    </message>
    <message>
        <source>Schritt &amp;zurück</source>
        <translation>Step &amp;back</translation>
    </message>
    <message>
        <source>Schritt v&amp;or</source>
        <translation>Step &amp;forward</translation>
    </message>
    <message>
        <source>Verfolgen &amp;beenden</source>
        <translation>&amp;Stop following</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Einzelschritt</source>
        <translation>Single &amp;step</translation>
    </message>
    <message>
        <source>&amp;Tempo</source>
        <translation>&amp;Pace</translation>
    </message>
    <message>
        <source>Modus: Lauf (im gezeigten Bild lief keine Suche)</source>
        <translation>Mode: running (the frame shown ran no search)</translation>
    </message>
    <message>
        <source>&amp;Anhalten</source>
        <translation>&amp;Halt</translation>
    </message>
    <message>
        <source>&amp;Abspielen</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>Modus: Lauf</source>
        <translation>Mode: running</translation>
    </message>
    <message>
        <source>Modus: Suche verfolgen (Inspektor), Schritt %1 von %2</source>
        <translation>Mode: following a search (inspector), step %1 of %2</translation>
    </message>
    <message>
        <source> – Suche verfolgen, Schritt %1 von %2</source>
        <translation> – following a search, step %1 of %2</translation>
    </message>
    <message>
        <source>Suchen ver&amp;gleichen</source>
        <translation>&amp;Compare searches</translation>
    </message>
</context>
<context>
    <name>TExplorerDock</name>
    <message>
        <source>Bilder seit Start</source>
        <translation>Frames since start</translation>
    </message>
    <message>
        <source>Bilder pro Sekunde</source>
        <translation>Frames per second</translation>
    </message>
    <message>
        <source>ms pro Bild</source>
        <translation>ms per frame</translation>
    </message>
    <message>
        <source>Knotenpunkte</source>
        <translation>Nodes</translation>
    </message>
    <message>
        <source>Verbindungen</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Start → Ziel</source>
        <translation>Start → goal</translation>
    </message>
    <message>
        <source>Pfad gefunden</source>
        <translation>Path found</translation>
    </message>
    <message>
        <source>Pfadkanten</source>
        <translation>Path edges</translation>
    </message>
    <message>
        <source>Pfadlänge</source>
        <translation>Path length</translation>
    </message>
    <message>
        <source>expandierte Knoten</source>
        <translation>Expanded nodes</translation>
    </message>
    <message>
        <source>offene Liste, max.</source>
        <translation>Open list, max.</translation>
    </message>
    <message>
        <source>Markierungen, Summe</source>
        <translation>Marks, total</translation>
    </message>
    <message>
        <source>Markierungen, max.</source>
        <translation>Marks, max.</translation>
    </message>
    <message>
        <source>Letztes Bild</source>
        <translation>Last frame</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>expandiert</source>
        <translation>expanded</translation>
    </message>
    <message>
        <source>Suchüberlagerung</source>
        <translation>Search overlay</translation>
    </message>
    <message>
        <source>Suche verfolgen</source>
        <translation>Following a search</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Knoten</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>keine Suche</source>
        <translation>no search</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Schritt 0 von %1: der Start %2 auf der offenen Liste</source>
        <translation>Step 0 of %1: the start %2 on the open list</translation>
    </message>
    <message>
        <source>Schritt %1 von %2: Knoten %3 expandiert</source>
        <translation>Step %1 of %2: node %3 expanded</translation>
    </message>
    <message>
        <source>Suchen vergleichen</source>
        <translation>Comparing searches</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>A*-in-Graph-Fläche (*.agplate)</source>
        <translation>A* in Graph plate (*.agplate)</translation>
    </message>
    <message>
        <source>Ein Bild läuft noch; der Befehl wurde nicht ausgeführt.</source>
        <translation>A frame is still running; the command was not carried out.</translation>
    </message>
    <message>
        <source>Die Aufnahme konnte nicht beginnen.</source>
        <translation>The recording could not start.</translation>
    </message>
    <message>
        <source>Die Kennzahlen können nicht aufgezeichnet werden.</source>
        <translation>The figures cannot be recorded.</translation>
    </message>
    <message>
        <source>Die Aufnahme wurde beendet; was aufgenommen ist, bleibt abspielbar.</source>
        <translation>The recording was stopped; what is recorded stays playable.</translation>
    </message>
    <message>
        <source>Die Kennzahlen werden nicht mehr aufgezeichnet; die Zeilen bis hierher bleiben.</source>
        <translation>The figures are no longer recorded; the lines so far stay.</translation>
    </message>
    <message>
        <source>Die Aufnahme konnte nicht sauber beendet werden.</source>
        <translation>The recording could not be ended cleanly.</translation>
    </message>
    <message>
        <source>Die Kennzahlen konnten nicht ganz geschrieben werden.</source>
        <translation>The figures could not be written completely.</translation>
    </message>
    <message>
        <source>● Aufnahme</source>
        <translation>● Recording</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Speichern unter…</source>
        <translation>&amp;Save as…</translation>
    </message>
    <message>
        <source>&amp;Video aufnehmen…</source>
        <translation>Record &amp;video…</translation>
    </message>
    <message>
        <source>&amp;Aufnahme beenden</source>
        <translation>S&amp;top recording</translation>
    </message>
    <message>
        <source>&amp;Bild exportieren…</source>
        <translation>&amp;Export picture…</translation>
    </message>
    <message>
        <source>&amp;Kennzahlen aufzeichnen (CSV)…</source>
        <translation>Record &amp;figures (CSV)…</translation>
    </message>
    <message>
        <source>Die Fläche konnte nicht geöffnet werden; die laufende bleibt, wie sie war.</source>
        <translation>The plate could not be opened; the running one stays as it was.</translation>
    </message>
    <message>
        <source>Die Fläche konnte nicht gespeichert werden.</source>
        <translation>The plate could not be saved.</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht geschrieben werden:</source>
        <translation>The picture could not be written:</translation>
    </message>
    <message>
        <source> — ● Aufnahme läuft</source>
        <translation> — ● recording</translation>
    </message>
    <message>
        <source>Vergrößerung (1 bis 4):</source>
        <translation>Scale (1 to 4):</translation>
    </message>
    <message>
        <source>Fläche öffnen</source>
        <translation>Open plate</translation>
    </message>
    <message>
        <source>Fläche speichern unter</source>
        <translation>Save plate as</translation>
    </message>
    <message>
        <source>Video aufnehmen</source>
        <translation>Record video</translation>
    </message>
    <message>
        <source>Video (*.gif *.mkv *.mp4 *.webm);;GIF (*.gif);;FFV1 verlustfrei (*.mkv);;H.264 (*.mp4);;VP9 (*.webm)</source>
        <translation>Video (*.gif *.mkv *.mp4 *.webm);;GIF (*.gif);;FFV1 lossless (*.mkv);;H.264 (*.mp4);;VP9 (*.webm)</translation>
    </message>
    <message>
        <source>Das Format wird an der Endung erkannt: .gif, .mkv, .mp4 oder .webm.</source>
        <translation>The format is chosen by the file&apos;s ending: .gif, .mkv, .mp4 or .webm.</translation>
    </message>
    <message>
        <source>Bild exportieren</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Kennzahlen aufzeichnen</source>
        <translation>Record figures</translation>
    </message>
    <message>
        <source>Der Vergleich kann nicht aufgezeichnet werden.</source>
        <translation>The comparison cannot be recorded.</translation>
    </message>
    <message>
        <source>Der Vergleich wird nicht mehr aufgezeichnet; die Zeilen bis hierher bleiben.</source>
        <translation>The comparison is no longer recorded; the lines so far stay.</translation>
    </message>
    <message>
        <source>Der Vergleich konnte nicht ganz geschrieben werden.</source>
        <translation>The comparison could not be written completely.</translation>
    </message>
    <message>
        <source>&amp;Vergleich aufzeichnen (CSV)…</source>
        <translation>Record &amp;comparison (CSV)…</translation>
    </message>
    <message>
        <source>Vergleich aufzeichnen</source>
        <translation>Record comparison</translation>
    </message>
    <message>
        <source>Sitzung als &amp;Skript…</source>
        <translation>Session as &amp;script…</translation>
    </message>
    <message>
        <source>Das Skript konnte nicht geschrieben werden:</source>
        <translation>The script could not be written:</translation>
    </message>
    <message>
        <source>Sitzung als Skript</source>
        <translation>Session as script</translation>
    </message>
    <message>
        <source>Skript (*.txt)</source>
        <translation>Script (*.txt)</translation>
    </message>
</context>
<context>
    <name>TFrameDriver</name>
    <message>
        <source>Bild läuft seit %1 s</source>
        <translation>Frame running for %1 s</translation>
    </message>
    <message>
        <source>: Nachbarn</source>
        <translation>: neighbours</translation>
    </message>
    <message>
        <source>: Bewegung</source>
        <translation>: movement</translation>
    </message>
    <message>
        <source>: Suche</source>
        <translation>: search</translation>
    </message>
    <message>
        <source>: Zeichnen</source>
        <translation>: drawing</translation>
    </message>
    <message>
        <source>Pause nach diesem Bild</source>
        <translation>pause after this frame</translation>
    </message>
    <message>
        <source>weiter nach diesem Bild</source>
        <translation>resume after this frame</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Lauf</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Tastenkürzel</source>
        <translation>&amp;Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Ü&amp;ber A* in Graph</source>
        <translation>&amp;About A* in Graph</translation>
    </message>
    <message>
        <source>Tastenkürzel</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Über A* in Graph</source>
        <translation>About A* in Graph</translation>
    </message>
    <message>
        <source>&lt;b&gt;A* in Graph&lt;/b&gt; %1&lt;br&gt;&lt;br&gt;Knotenpunkte treiben auf einer Platte, verbinden sich und in jedem Bild sucht A* einen Pfad; oft benutzte Verbindungen werden zu breiten Spuren.&lt;br&gt;&lt;br&gt;Lizenz: GPL-3.0 oder später.</source>
        <translation>&lt;b&gt;A* in Graph&lt;/b&gt; %1&lt;br&gt;&lt;br&gt;Nodes drift on a plate and link up, and in every frame A* searches a path; links used often become wide tracks.&lt;br&gt;&lt;br&gt;Licence: GPL-3.0 or later.</translation>
    </message>
</context>
<context>
    <name>TMovePlate</name>
    <message>
        <source>Einstellungen Graph:</source>
        <translation>Graph settings:</translation>
    </message>
    <message>
        <source>Bedienung:</source>
        <translation>How to use:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>TOverlayMark</name>
    <message>
        <source>geschlossen</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>offene Liste</source>
        <translation>open list</translation>
    </message>
    <message>
        <source>Pfad</source>
        <translation>path</translation>
    </message>
    <message>
        <source>wird expandiert</source>
        <translation>being expanded</translation>
    </message>
</context>
<context>
    <name>TSearchInspector</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ziel</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>gewöhnlich</source>
        <translation>plain</translation>
    </message>
    <message>
        <source>Knoten %1 bei (%2, %3)
Rolle: %4</source>
        <translation>Node %1 at (%2, %3)
Role: %4</translation>
    </message>
    <message>
        <source>nicht erreicht</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source>geschlossen</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>offen, Platz %1 von %2</source>
        <translation>open, place %1 of %2</translation>
    </message>
    <message>
        <source>Nachbarn: %1</source>
        <translation>Neighbours: %1</translation>
    </message>
    <message>
        <source>stärkste Markierung: keine</source>
        <translation>strongest mark: none</translation>
    </message>
    <message>
        <source>stärkste Markierung: %1 zu Knoten %2</source>
        <translation>strongest mark: %1 to node %2</translation>
    </message>
</context>
</TS>
