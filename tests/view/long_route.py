"""A 56 km route with ten stations, written as text sources: three speed
limits (65, 85 and 70 km/h), two slowdowns, curves both ways, two tunnels with
their name boards and a passing station, for the page's drawing tests.
"""
import os

NAME, TRAIN = "Lunga", "2210"
STATIONS = [  # position, kind, area, dwell, (h, m), name
    (0, 4, 600, 1, (9, 0), "ALDENA"),
    (6000, 22, 200, 60, (9, 8), "BORGO SAN PIETRO"),
    (12000, 22, 200, 60, (9, 16), "CAMPOLUNGO"),
    (18000, 22, 300, 0, (9, 23), "DOGANA VECCHIA"),  # a time and no stop: passing
    (24000, 22, 200, 60, (9, 30), "ERBANO"),
    (30000, 27, 200, 0, None, "FONTE ALTA"),
    (36000, 22, 200, 60, (9, 42), "GRAVELLO DI SOPRA"),
    (42000, 22, 300, 60, (9, 50), "LAGO"),
    (48000, 28, 200, 30, (9, 57), "MONTE ROSSO"),
    (54000, 12, 400, 0, (10, 4), "NOVARA DI SICILIA"),
]


def line_source():
    curves = []
    for i, at in enumerate(range(2000, 54000, 4000)):
        curves.append("curva%s5,  %d,  %d" % ("d" if i % 2 else "s", at, 600))
    rows = ["[generale]", "lunghezza percorso,    56000",
            "progressiva chilometrica uno,    0,    112400,    0",
            "progressiva chilometrica due,    0,    0,    0",
            "progressiva chilometrica tre,    0,    0,    0",
            "sfondo uno,    1", "sfondo due,    20000", "sfondo tre,    40000",
            "ripetizione segnali 4 codici,    0,    0",
            "[curve]", *curves,
            "[pendenze]", "pendenza,  0,  0", "pendenza,  10000,  12", "pendenza,  20000,  -8",
            "pendenza,  33000,  6", "pendenza,  45000,  0",
            "[montagne]", "montagna,  15000,  16500,  12", "montagna,  39000,  40200,  11",
            "[indicazioni]",
            "cartello_indicatore,  14900,  (MONTE CUCCO)(1500 m.)",
            "cartello_indicatore,  38900,  (GALLERIA DEL LAGO)(1200 m.)",
            "[fine]"]
    return "\r\n".join(rows) + "\r\n"


def run_source():
    stations = []
    for i, (at, kind, area, dwell, time, name) in enumerate(STATIONS):
        h, m = time if time else (0, 0)
        first = i == 0
        last = i + 1 == len(STATIONS)
        byte = "1,1,0" if first or last else "0,0,0"
        stations.append("stazione,  %6d, %2d,  %d,  0, 0, %d,  %s,  4,1,1,  %3d,  %2d,%2d, 0, %s"
                        % (at, kind, area, 0 if first or last else 1, byte, dwell, h, m, name))
    rows = ["[generale]", "numero vetture,    3", "percentuale massa frenata,    120", "sabbia,    300",
            "orologio,    9,    0,    0",
            "[aderenze]", "aderenza,    0,    100",
            "[vel_limite]", "velocita,    0,    65", "velocita,    20000,    85", "velocita,    40000,    70",
            "[stazioni]", *stations,
            "[rallentamenti]", "rallentamento,   26000,    30,  400, 0,  1,  0",
            "rallentamento,   44000,    50,  600, 0,  0,  0",
            "[segnali]", "segnale,    5000,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
            "segnale,   29000,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
            "[fine]"]
    return "\r\n".join(rows) + "\r\n"


def write_long_route(directory):
    """Writes the two sources into `directory`; returns their paths."""
    os.makedirs(directory, exist_ok=True)
    line = os.path.join(directory, NAME + "_linea.txt")
    run = os.path.join(directory, NAME + "_" + TRAIN + "-.txt")
    with open(line, "wb") as f:
        f.write(line_source().encode("cp1252"))
    with open(run, "wb") as f:
        f.write(run_source().encode("cp1252"))
    return line, run
