"""The viewer's page in Italian and in English, in a real browser (headless Chromium).

A browser that prefers Italian gets the page in Italian when the tool was not
told a language: every text it shows (the panels, headings, tooltips, the
status, the legend, the cell and its origin, the speed band's hovers and the
running times) must be an Italian text of the catalogue (po/it.po) or the
scenario's own data (station and file names, numbers, source lines, the
driver's documents). A browser that prefers English gets English; the page's
IT / EN switch changes the language without reloading the server, and the
choice stays with the tab. Saves screenshots into the work directory.
Usage: language_test.py SCENARIO_EXECUTABLE WORK_DIRECTORY
"""
import os
import re
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from viewer_process import Viewer, wait_until, write_builtin_sources  # noqa: E402

CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po", "it.po")
SIGNAL = b"segnale,    3650,   1, 4, 1,  0, 0,    0,  0,0,0, 0\r\n"
SECOND_SIGNAL = b"segnale,    3650,   2, 4, 1,  0, 0,    0,  0,0,0, 0\r\n"
# Words that are data in either language: units, the cell's field names, the
# switch's language codes, the import's statistics.
DATA_WORDS = {"km", "m", "h", "ms", "IT", "EN", "RMS", "max", "tipo", "dato1", "dato2", "dato3", "dato4", "dato5", "dato6",
              "galleria", "velocita", "pendenza", "aderenza"}


def italian_texts():
    """Every msgstr of the catalogue, as a pattern whose placeholders match anything."""
    with open(CATALOGUE, encoding="utf-8") as f:
        po = f.read()
    texts = []
    for entry in po.split("\n\n"):
        pieces, on = [], False
        for line in entry.split("\n"):
            if re.match(r"msgstr(\[\d\])? ", line):
                if on:
                    texts.append("".join(pieces))
                pieces, on = [line.split(" ", 1)[1][1:-1]], True
            elif on and line.startswith('"'):
                pieces.append(line[1:-1])
            else:
                on = False
        if on:
            texts.append("".join(pieces))
    texts = [t.replace('\\"', '"').replace("\\n", "\n") for t in texts if t and "\\n" not in t]
    patterns = []
    for t in sorted(set(texts), key=len, reverse=True):
        # A placeholder at the end takes the rest of the text.
        body = re.sub(r"\\\{\w+\\\}$", "(.+)", re.escape(t))
        body = re.sub(r"\\\{\w+\\\}", "(.+?)", body)
        patterns.append(re.compile(r"(?<!\w)" + body + r"(?!\w)"))
    return patterns


def unexplained(text, patterns, data):
    """The words of `text` that are neither in an Italian text of the catalogue nor data."""
    for d in sorted(data, key=len, reverse=True):
        text = text.replace(d, " ")
    for p in patterns:
        text = p.sub(" ", text)
    return [w for w in re.findall(r"[^\W\d_][\w'’]*", text) if w not in DATA_WORDS]


def browser(language):
    options = webdriver.ChromeOptions()
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1500,950",
              "--disable-dev-shm-usage", "--lang=" + language, "--accept-lang=" + language]:
        options.add_argument(a)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def text(d, selector):
    return d.execute_script("const e = document.querySelector(arguments[0]); return e ? e.innerText : ''", selector)


def shown_texts(d):
    """What the page shows as words: its visible text (the source lines and documents left out: they are the
    scenario's), its tooltips and accessible names, its title, the speed band's drawn texts and its hovers."""
    return d.execute_script("""
        const pres = [...document.querySelectorAll('pre')];
        pres.forEach((p) => (p.style.display = 'none'));
        const body = document.body.innerText.split('\\n');
        pres.forEach((p) => (p.style.display = ''));
        const attributes = [...document.querySelectorAll('[title], [aria-label]')]
          .flatMap((e) => [e.getAttribute('title'), e.getAttribute('aria-label')]);
        const m = window.scenarioView.state.model;
        const board = m.speed.boards[0];
        const stretch = window.speedBand.at(m, m.speed.stretches[0][0], 0);
        const slowdown = window.speedBand.at(m, m.speed.slowdowns[0].from, 0);
        const hovers = [window.speedBand.at(m, board.position, 1).text, stretch.text({ km: '1.000' }),
                        slowdown.text({ km: '2.000' })];
        const drawn = window.speedBand.texts().map((t) => t[0]);
        return [document.title, ...body, ...attributes, ...hovers, ...drawn].filter((t) => t && t.trim());""")


def select_signal_cell(d):
    d.execute_script("window.scenarioView.selectCell(74)")
    wait_until(lambda: text(d, "#source span.current[data-line='49']"), 10, "the signal's line")


def main():
    scenario, work = sys.argv[1], os.path.abspath(sys.argv[2])
    line, run = write_builtin_sources(scenario, os.path.join(work, "sources"))
    with open(run, "rb") as f:
        original = f.read()
    patterns = italian_texts()
    # The tool is told nothing (the tests run in the C locale): the browser's language decides.
    with Viewer(scenario, line, run, cwd=work, lang=None) as v:
        d = browser("it-IT,it")
        try:
            d.set_page_load_timeout(30)
            d.set_script_timeout(10)
            d.get(v.url)
            wait_until(lambda: len(d.find_elements(By.CSS_SELECTOR, "#timetable td.station")) == 12, 20,
                       "the timetable")
            wait_until(lambda: text(d, "#status").startswith("compilato alle "), 10, "the status in Italian")
            assert d.execute_script("return document.documentElement.lang") == "it"
            assert text(d, "h2") == "Errori e avvisi", text(d, "h2")
            select_signal_cell(d)
            assert text(d, "#cell-title").startswith("cella 74 (da 3700 a 3750 m): segnale, "), text(d, "#cell-title")
            assert text(d, "#source .file-name").endswith(", riga 49 di " + text(d, "#source .file-name").split()[-1])
            d.find_element(By.CSS_SELECTOR, "#documents details[data-document='card'] summary").click()
            d.save_screenshot(os.path.join(work, "view_italian.png"))

            # Every text shown is Italian from the catalogue, or the scenario's data.
            model = d.execute_script("return window.scenarioView.state.model")
            data = ([s["name"] for s in model["stations"]] + [b["text"] for b in model["boards"]] +
                    [model["files"]["line"], model["files"]["run"], model["name"]] +
                    d.execute_script("return [...document.querySelectorAll('#plan-labels text.board')]"
                                     ".map((t) => t.textContent)"))
            shown = shown_texts(d)
            assert len(shown) > 40, shown
            strays = [(t, unexplained(t, patterns, data)) for t in shown]
            strays = [s for s in strays if s[1]]
            assert not strays, strays

            # An error: its badge and the status in Italian (the message itself is words/' own).
            save_path = run + ".tmp"
            with open(save_path, "wb") as f:
                f.write(original.replace(SIGNAL, SIGNAL + SECOND_SIGNAL))
            os.replace(save_path, run)
            badge = wait_until(lambda: text(d, "#errors li[data-code='16'] .code"), 10, "error 16")
            assert badge == "lettura 16", badge
            assert " · lettura interrotta a " in text(d, "#status"), text(d, "#status")
            assert text(d, "#error-count") == "(1)"
            with open(save_path, "wb") as f:
                f.write(original)
            os.replace(save_path, run)
            wait_until(lambda: text(d, "#errors li") == "nessuno", 10, "no error")

            # The switch: English at once, from the same server, kept on reload in this tab.
            d.execute_script("window.sameDocument = 'yes'")
            d.find_element(By.CSS_SELECTOR, "#language button[data-lang='en']").click()
            wait_until(lambda: text(d, "#status").startswith("compiled at "), 10, "the status in English")
            assert text(d, "h2") == "Errors and warnings"
            wait_until(lambda: text(d, "#cell-title").startswith("cell 74 (3700 to 3750 m): signal, "), 10,
                       "the cell in English")
            assert d.execute_script("return window.sameDocument") == "yes", "the switch reloaded the page"
            d.refresh()
            wait_until(lambda: text(d, "#status").startswith("compiled at "), 20, "English after a reload")
            assert "lang=en" in d.current_url, d.current_url
            severe = [e for e in d.get_log("browser") if e["level"] == "SEVERE"]
            assert not severe, severe
        finally:
            d.quit()

        # A browser that prefers English gets English; ?lang=it asks for Italian.
        d = browser("en-US,en")
        try:
            d.get(v.url)
            wait_until(lambda: text(d, "#status").startswith("compiled at "), 20, "the status in English")
            assert d.execute_script("return document.documentElement.lang") == "en"
            assert text(d, "#timetable th:nth-child(3)") == "Station"
            d.get(v.url + "?lang=it")
            wait_until(lambda: text(d, "#status").startswith("compilato alle "), 20, "?lang=it")
            assert text(d, "#timetable th:nth-child(3)") == "Stazione"
        finally:
            d.quit()

    # Told --lang en, the page speaks English to an Italian browser.
    with Viewer(scenario, line, run, cwd=work, lang="en") as v:
        d = browser("it-IT,it")
        try:
            d.get(v.url)
            wait_until(lambda: text(d, "#status").startswith("compiled at "), 20, "English when told")
        finally:
            d.quit()
    print("ok: the page in Italian from the browser's language, every text from the catalogue; English by "
          "default and when told; the switch; screenshot in " + work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
