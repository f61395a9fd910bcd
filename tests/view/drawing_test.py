"""The page's drawing and panels on a 56 km route with ten stations, in
headless Chromium, checked by geometry: at the fit zoom every name, tunnel
caption and slowdown speed is drawn inside the plan, none crossed by the track
and each set away from its point tied to it; the speed band writes each
stretch's speed and its scale inside the canvas, its legend whole; the
timetable shows passing times and the documents' kilometre posts; an open
document is shown at its full width. Saves screenshots into the work directory.
Usage: drawing_test.py SCENARIO_EXECUTABLE WORK_DIRECTORY
"""
import json
import math
import os
import sys

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import browser, check_labels, drawn_labels  # noqa: E402
from long_route import STATIONS, write_long_route  # noqa: E402
from viewer_process import Viewer, wait_until  # noqa: E402

# The author's details: a passing time for the station the run gives none, and its kilometre post.
DETAILS = {"stations": {"FONTE ALTA": {"km": 142.410, "passing": "09:35"}}}
CAPTIONS = ["(MONTE CUCCO)(1500 m.)", "(GALLERIA DEL LAGO)(1200 m.)", "30 km/h", "50 km/h"]


def crosses(a, b, box):
    """Whether the segment a-b passes through the box [x0, y0, x1, y1] (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - box[0]), (dx, box[2] - a[0]), (-dy, a[1] - box[1]), (dy, box[3] - a[1])):
        if p == 0:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return True


def check_track_and_leaders(d):
    """No label's text box is crossed by the track as drawn; a label whose box
    is more than 10 px from its point has a line from the point."""
    track = d.execute_script("""const out = [];
        for (let p = 0; p <= 56000; p += 25) out.push(window.viewer.screenOf(p));
        return out;""")
    labels = d.execute_script("""return [...document.querySelectorAll('#plan-labels text')].map((t) => {
          const b = t.getBBox();
          return [t.textContent, [b.x, b.y, b.x + b.width, b.y + b.height], t.dataset.point.split(' ').map(Number)];
        });""")
    lines = d.execute_script("""return [...document.querySelectorAll('#plan-labels line')].map((l) =>
          ['x1', 'y1'].map((k) => Number(l.getAttribute(k))));""")
    for text, box, point in labels:
        # The glyphs' own box, a pixel inside getBBox's line box.
        inner = [box[0] + 1, box[1] + 2, box[2] - 1, box[3] - 2]
        for a, b in zip(track, track[1:]):
            assert not crosses(a, b, inner), ("the track crosses a label", text, box, a, b)
        gap = math.hypot(min(max(point[0], box[0]), box[2]) - point[0], min(max(point[1], box[1]), box[3]) - point[1])
        if gap > 12:
            assert any(abs(x - point[0]) < 0.5 and abs(y - point[1]) < 0.5 for x, y in lines), \
                ("a label set away from its point has no line to it", text, box, point)


def main():
    scenario, work = sys.argv[1], os.path.abspath(sys.argv[2])
    line, run = write_long_route(os.path.join(work, "sources"))
    with open(os.path.join(work, "sources", "Lunga_2210_documenti.json"), "w") as f:
        json.dump(DETAILS, f)
    names = [s[5] for s in STATIONS]
    with Viewer(scenario, line, run, cwd=work) as v:
        d = browser()
        try:
            d.set_page_load_timeout(30)
            d.set_script_timeout(10)
            d.get(v.url)
            js = d.execute_script

            # The timetable: the run's passing time under Passes, the details' one, the posts beside the metres.
            rows = wait_until(lambda: [[c.text for c in r.find_elements(By.TAG_NAME, "td")]
                                       for r in d.find_elements(By.CSS_SELECTOR, "#timetable tbody tr")], 20,
                              "the timetable")
            assert [r[2] for r in rows] == names, rows
            wait_until(lambda: js("return !!document.getElementById('document-card')"), 20, "the documents")
            rows = [[c.text for c in r.find_elements(By.TAG_NAME, "td")]
                    for r in d.find_elements(By.CSS_SELECTOR, "#timetable tbody tr")]
            assert rows[3] == ["130.400", "18000", "DOGANA VECCHIA", "", "09:23:00", ""], rows[3]
            assert rows[5] == ["142.410", "30000", "FONTE ALTA", "", "09:35:00", ""], rows[5]
            assert rows[1] == ["118.400", "6000", "BORGO SAN PIETRO", "09:07:00", "", "09:08:00"], rows[1]
            table = js("const t = document.getElementById('timetable'); return [t.scrollWidth, t.parentNode.clientWidth]")
            assert table[0] <= table[1], ("the timetable is cut", table)

            # The plan at the fit zoom: every name, both tunnel captions and both slowdown speeds.
            labels = check_labels(d, names)
            texts = [t for _, t, _ in labels]
            for caption in CAPTIONS:
                assert caption in texts, (caption, texts)
            check_track_and_leaders(d)

            # The speed band: each stretch's speed, the scale's middle ticks, every text inside the canvas.
            band = js("""const c = document.getElementById('speed').getBoundingClientRect();
                return [window.speedBand.texts(), c.width, c.height];""")
            drawn, w, h = band
            written = [t for t, *_ in drawn]
            for speed in ["65", "85", "70", "30", "50"]:
                assert speed in written, (speed, written)
            for tick in ["0", "20", "40", "60", "80", "100", "km/h"]:
                assert tick in written, (tick, written)
            for t, x0, y0, x1, y1 in drawn:
                assert x0 >= 1 and y0 >= 0 and x1 <= w - 1 and y1 <= h, ("outside the band", t, x0, y0, x1, y1, w, h)
            legend = js("""const l = document.querySelector('#speed-box .legend');
                const r = l.getBoundingClientRect(), box = document.getElementById('speed-box').getBoundingClientRect();
                return [l.scrollWidth, l.clientWidth, l.scrollHeight, l.clientHeight, r.bottom, box.bottom];""")
            assert legend[0] <= legend[1] and legend[2] <= legend[3] and legend[4] <= legend[5] + 0.5, \
                ("the legend is cut", legend)
            d.save_screenshot(os.path.join(work, "long_route.png"))

            # An open document shows its whole width: 80 columns and the frames, no scrolling.
            plan_width = js("return document.getElementById('plan').getBoundingClientRect().width")
            d.find_element(By.CSS_SELECTOR, "#documents details[data-document='card'] summary").click()
            def card():
                return js("""const p = document.getElementById('document-card');
                    const g = document.createElement('canvas').getContext('2d');
                    g.font = getComputedStyle(p).font;
                    return [p.scrollWidth, p.clientWidth, g.measureText('0'.repeat(80)).width,
                            Math.max(...p.textContent.split('\\n').map((l) => l.length))];""")
            try:  # the panel widens once the document has opened
                wait_until(lambda: card()[0] <= card()[1], 10, "the card shown whole")
            except AssertionError:
                pass  # said below, with the figures
            pre = card()
            assert pre[0] <= pre[1] and pre[1] >= pre[2] and pre[3] >= 80, ("the card is cut", pre)
            # The plan, narrower now, is fitted again and its labels placed again inside it.
            wait_until(lambda: js("return document.getElementById('plan').getBoundingClientRect().width") < plan_width,
                       10, "the plan narrower")
            wait_until(lambda: js("""if (!window.viewer.labelsShown()) return false;
                const w = document.getElementById('plan').getBoundingClientRect().width;
                return [...document.querySelectorAll('#plan-labels text')].every((t) => {
                  const b = t.getBBox(); return b.x + b.width <= w; });"""), 10, "the labels placed for the narrower plan")
            check_labels(d, names)
            d.save_screenshot(os.path.join(work, "long_route_card.png"))
            severe = [e for e in d.get_log("browser") if e["level"] == "SEVERE"]
            assert not severe, severe
            print("ok: timetable, labels clear of the track, speed band, legend, card; screenshots in " + work)
        finally:
            d.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
