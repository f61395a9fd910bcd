// The page's panels from a model: its status, the errors, the timetable and
// the driver's documents.
"use strict";

(function (V) {
  const $ = V.$;
  const centreOn = (...a) => V.centreOn(...a);
  const clock = (...a) => V.clock(...a);
  const draw = (...a) => V.draw(...a);
  const el = (...a) => V.el(...a);
  const field = (...a) => V.field(...a);
  const fit = (...a) => V.fit(...a);
  const requestDetail = (...a) => V.requestDetail(...a);
  const selectCell = (...a) => V.selectCell(...a);
  const selectError = (...a) => V.selectError(...a);
  const showRunningTimes = (...a) => V.showRunningTimes(...a);
  const showSource = (...a) => V.showSource(...a);
  const sourceOfFile = (...a) => V.sourceOfFile(...a);
  const state = V.state;
  const words = window.pageWords;

  // ---- the model ---------------------------------------------------------

  function applyModel(m) {
    const first = !state.model;
    const oldLength = state.model ? state.model.length : -1;
    state.model = m;
    state.overview = m.plan || [];
    if (state.overview.length > 1) {
      const a = state.overview[0], b = state.overview[state.overview.length - 1];
      state.angle = Math.atan2(b[2] - a[2], b[1] - a[1]);
    } else state.angle = 0;
    state.cos = Math.cos(state.angle);
    state.sin = Math.sin(state.angle);
    if (first || !state.moved || m.length !== oldLength) fit();
    $("title").textContent = words.say("{name}, train {train}", { name: m.name || words.t("Scenario"), train: m.train || "?" });
    document.title = words.say("{name} {train} – scenario view", { name: m.name || words.t("Scenario"), train: m.train || "" });
    showStatus(m);
    showLineStop(m);
    showErrors(m);
    showTimetable(m);
    showRunningTimes(m);
    showDocuments(m);
    draw();
    state.drawn = { version: m.version, at: Date.now() };
    window.viewerDrawn = state.drawn;
    requestDetail();
    // The selection stays: its cell and source line are asked for again.
    if (state.cell !== null) selectCell(state.cell, { keepSource: true });
    if (state.source) showSource(state.source.source, state.source.line);
  }

  // After a reader error in the line description the run description is not
  // read at all: the page says so over the plan, drawn as far as it was read.
  function showLineStop(m) {
    const note = $("plan-note");
    const stop = m.line_stop;
    note.hidden = !stop;
    if (!stop) return;
    note.textContent = words.say("The run description was not read: reading the line description stopped at line {line} " +
      "(error {number}: {message}). The line is drawn as far as it was read, to {read_to} of {length}; no station, " +
      "signal or slowdown is known.",
      { line: stop.line, number: stop.number, message: stop.message, read_to: stop.read_to_km, length: m.route_length_km });
  }

  function showStatus(m) {
    const s = $("status");
    const st = m.status || { kind: "waiting", text: "" };
    s.className = st.kind;
    if (st.kind === "waiting") s.textContent = st.text;
    else {
      let t = words.say("compiled at {time} in {ms} ms", { time: clock(m.compiled_at_ms), ms: m.compile_ms });
      if (st.kind === "stopped") t += " · " + st.text;
      else if (m.errors.length) t += " · " + words.count("{n} error", "{n} errors", m.errors.length);
      const w = (m.warnings || []).length;
      if (w) t += " · " + words.count("{n} warning", "{n} warnings", w);
      s.textContent = t;
    }
    s.title = s.textContent;
  }

  // Errors and warnings as one list in file and line order (the line
  // description first), in the order the model gives.
  function problems(m) {
    if (!m.problem_order) return m.errors.concat(m.warnings || []);
    return m.problem_order.map(([kind, i]) => (kind === "error" ? m.errors[i] : m.warnings[i]));
  }

  // A second place of an entry, as a link to its source line.
  function relatedLink(r) {
    const which = sourceOfFile(r.file);
    const link = el("a", { href: "#", class: "related" }, r.file + ":" + r.line);
    link.addEventListener("click", (ev) => {
      ev.preventDefault();
      ev.stopPropagation();
      if (which) showSource(which, r.line);
    });
    return el("div", { class: "related-place" }, link, " " + r.message);
  }

  // An entry's badge: its severity and its code ("reader 16", "warning missing-comma").
  const badges = { reader: "reader {code}", sweep: "sweep {code}", fatal: "fatal {code}", warning: "warning {code}" };
  function badge(severity, code) {
    return badges[severity] ? words.say(badges[severity], { code }) : severity + " " + code;
  }

  function showErrors(m) {
    const list = $("errors");
    list.replaceChildren();
    const all = problems(m);
    $("error-count").textContent = all.length ? "(" + all.length + ")" : "";
    if (!all.length) {
      list.append(el("li", { class: "none note" }, words.t("none")));
      list.lastChild.style.border = "none";
      list.lastChild.style.background = "none";
      return;
    }
    all.forEach((e, i) => {
      const code = field(e, "number") !== null ? field(e, "number") : field(e, "code");
      const line = field(e, "line");
      const file = field(e, "file");
      const where = file ? file + (line ? ":" + line : "") : "";
      const severity = field(e, "severity") || "error";
      const li = el("li", { class: severity + (i === state.selectedError ? " selected" : ""), "data-code": code, "data-line": line || "" },
        el("span", { class: "code" }, badge(severity, code)), " ",
        el("span", { class: "where" }, where), el("br"),
        field(e, "message") || "");
      for (const r of e.related || []) li.append(relatedLink(r));
      const consequences = e.consequences || [];
      // The first consequence shows unfolded: it is often the slip itself.
      if (consequences.length) {
        const c = consequences[0];
        li.append(el("div", { class: "first-consequence" }, relatedLink({ file: c.file, line: c.line, message: "[" + c.code + "] " + c.message })));
      }
      if (consequences.length) {
        // What the reader misread because of this entry, folded under it.
        const folded = el("details", { class: "consequences" },
          el("summary", {}, words.count("and {n} consequence", "and {n} consequences", consequences.length)));
        for (const c of consequences)
          folded.append(relatedLink({ file: c.file, line: c.line, message: "[" + c.code + "] " + c.message }));
        folded.addEventListener("click", (ev) => ev.stopPropagation());
        li.append(folded);
      }
      li.addEventListener("click", () => selectError(i));
      list.append(li);
    });
  }

  // The documents' rows, when there are documents, give the kilometre posts
  // and passing times of the author's details; else the route's own.
  function showTimetable(m) {
    const body = $("timetable").tBodies[0];
    body.replaceChildren();
    const card = m.documents && m.documents.timetable;
    m.stations.forEach((st, i) => {
      const row = card && card.length === m.stations.length ? card[i] : st;
      const tr = el("tr", {}, el("td", { class: "num post" }, row.post_km), el("td", { class: "num" }, String(st.position)),
        el("td", { class: "station" }, st.name), el("td", {}, row.arrival), el("td", { class: "passing" }, row.passing),
        el("td", {}, row.departure));
      tr.addEventListener("click", () => {
        selectCell(st.cell);
        centreOn(st.position);
      });
      body.append(tr);
    });
  }

  // ---- the driver's documents ------------------------------------------------

  // The documents left open stay open through updates, errors included.
  const openDocuments = new Set();

  // The side panel is wide while a document is open, so it shows whole; a
  // document hidden by errors in the sources keeps it so, and the drawing
  // keeps its size.
  function widenForDocuments() { document.querySelector("aside").classList.toggle("wide", openDocuments.size > 0); }

  function showDocuments(m) {
    const box = $("documents");
    const d = m.documents;
    if (!d) return;
    // Which details file the documents were made from, and a file left for another train.
    const said = [];
    if (d.details) said.push(el("p", { class: "note", id: "documents-details" }, words.say("Details: {file}", { file: d.details })));
    if (d.details_warning) said.push(el("p", { class: "note warning" }, d.details_warning));
    if (d.error) {
      box.replaceChildren(...said, el("p", { class: "note" }, d.error));
      return;
    }
    const parts = [["card", words.t("Train card")], ["order", words.t("Slow order")], ["notes", words.t("Notes")]];
    box.replaceChildren(...said, ...parts.map(([key, title]) => {
      const attrs = { class: "document", "data-document": key };
      if (openDocuments.has(key)) attrs.open = "";
      const x = el("details", attrs, el("summary", {}, title), el("pre", { id: "document-" + key }, d[key]));
      x.addEventListener("toggle", () => {
        if (x.open) openDocuments.add(key); else openDocuments.delete(key);
        widenForDocuments();
      });
      return x;
    }));
  }

  // The speed band's legend: its keys, in their colours, within one sentence.
  function writeLegend() {
    const key = (kind, text) => el("span", { class: "key " + kind }, words.t(text));
    $("speed-legend").replaceChildren(...words.sayNodes(
      "{permitted}: the line's limits, lowered by {slowdowns} (▲ advance cell, | approach cells) · " +
      "{boards} with their speeds as written; they do not change the permitted speed, because the " +
      "sources do not say which of a board's speeds applies to this train · {stations}",
      { permitted: key("permitted", "permitted speed"), slowdowns: key("slowdown", "slowdowns"),
        boards: key("board", "◆ boards"), stations: key("station", "timed stations") }));
  }

  Object.assign(V, { applyModel, problems, showErrors, writeLegend });
})(window.scenarioView);
