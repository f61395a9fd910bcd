// The import's geo record on the page (NAME_geo.json beside the sources): the
// source's line drawn under the plan, so the author sees where the fit leaves
// it, and the import's figures above the errors and warnings. view.js calls
// geoOverlay.drawUnder while it draws the plan; nothing shows without a record.
(function () {
  let record = null;
  let asked = -1;

  const words = () => window.pageWords;

  function fixed(v, d) { return typeof v === "number" ? v.toFixed(d) : "?"; }

  function showFigures() {
    let box = document.getElementById("import-figures");
    if (!record || !record.figures) { if (box) box.remove(); return; }
    if (!box) {
      box = document.createElement("div");
      box.id = "import-figures";
      const errors = document.getElementById("errors");
      errors.parentNode.insertBefore(box, errors);
    }
    const f = record.figures;
    box.replaceChildren();
    const title = document.createElement("div");
    title.className = "import-title";
    title.textContent = words().t("Imported draft (the blue line is the source's)");
    box.append(title);
    for (const [label, value] of [
      ["line / route", words().say("{line} m / {route} m, {bends} bends",
        { line: fixed(f.line_length, 0), route: f.route_length, bends: f.bends })],
      ["heading error", words().say("max {value}°", { value: fixed(f.heading_error_max_deg, 2) })],
      ["lateral deviation", words().say("max {lateral} m, RMS {rms} m", { lateral: fixed(f.lateral_max, 1), rms: fixed(f.lateral_rms, 1) })],
      ["heights", words().say("RMS {rms} m, max {max} m", { rms: fixed(f.height_rms, 2), max: fixed(f.height_max, 2) })],
      ["compiler's stretch", fixed(f.compiler_stretch, 4)],
      ["dropped", String(f.dropped)],
    ]) {
      const row = document.createElement("div");
      row.className = "import-row";
      row.textContent = words().t(label) + ": " + value;
      box.append(row);
    }
  }

  async function load(version) {
    asked = version;
    try {
      const r = await fetch("/geo", { cache: "no-store" });
      record = r.ok ? await r.json() : null;
    } catch (e) {
      record = null;
    }
    showFigures();
    // Draw again with the line (view.js redraws on a resize).
    if (record) window.dispatchEvent(new Event("resize"));
  }

  window.geoOverlay = {
    // The figures again, in the page's language after a switch.
    rewrite: showFigures,
    // `screen(x, y)`: a point of the plan's frame on the canvas.
    drawUnder(g, screen, version) {
      if (version !== asked) load(version);
      const line = record && record.source_plan;
      if (!line || line.length < 2) return;
      g.beginPath();
      const [x0, y0] = screen(line[0][0], line[0][1]);
      g.moveTo(x0, y0);
      for (let i = 1; i < line.length; ++i) {
        const [x, y] = screen(line[i][0], line[i][1]);
        g.lineTo(x, y);
      }
      g.strokeStyle = "rgba(45,108,223,0.45)";
      g.lineWidth = 7;
      g.stroke();
    },
  };
})();
