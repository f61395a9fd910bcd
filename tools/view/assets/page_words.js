// The page's words in its language: the server's dictionary of the page's
// English texts (/words), looked up by their English, so a text missing from
// it shows in English. Loaded first; the other modules call it as they write.
"use strict";

window.pageWords = (function () {
  const remembered = "scenario-view-lang";
  let words = {};
  let lang = "en";

  function t(english) {
    const w = words[english];
    return typeof w === "string" && w ? w : english;
  }
  // A sentence with its {name} placeholders filled; a name without a value stays.
  function say(english, values) {
    return t(english).replace(/\{(\w+)\}/g, (all, name) => (values && name in values ? String(values[name]) : all));
  }
  // The same as nodes, for a sentence that holds an element (a link, a key of
  // the legend): a value that is a Node is placed as it is.
  function sayNodes(english, values) {
    const out = [];
    const text = t(english);
    let last = 0;
    for (const m of text.matchAll(/\{(\w+)\}/g)) {
      if (m.index > last) out.push(text.slice(last, m.index));
      const v = values[m[1]];
      out.push(v === undefined ? m[0] : v instanceof Node ? v : String(v));
      last = m.index + m[0].length;
    }
    if (last < text.length) out.push(text.slice(last));
    return out;
  }
  // A counted text: the singular for one, in both languages.
  function count(one, many, n) { return say(n === 1 ? one : many, { n }); }

  // The language asked for: ?lang= in the address, else this tab's last
  // choice; null lets the server choose (the tool's --lang, else the
  // browser's languages).
  function asked() {
    const q = new URLSearchParams(location.search).get("lang");
    if (q === "it" || q === "en") return q;
    const s = sessionStorage.getItem(remembered);
    return s === "it" || s === "en" ? s : null;
  }

  // The static texts of index.html: data-t holds an element's English text,
  // data-t-title its tooltip's, data-t-label its aria-label's.
  function writeStatic() {
    document.documentElement.lang = lang;
    for (const e of document.querySelectorAll("[data-t]")) e.textContent = t(e.dataset.t);
    for (const e of document.querySelectorAll("[data-t-title]")) e.title = t(e.dataset.tTitle);
    for (const e of document.querySelectorAll("[data-t-label]")) e.setAttribute("aria-label", t(e.dataset.tLabel));
    for (const b of document.querySelectorAll("#language button")) {
      b.classList.toggle("chosen", b.dataset.lang === lang);
      b.setAttribute("aria-pressed", String(b.dataset.lang === lang));
    }
  }

  async function load(choice) {
    const r = await fetch("/words" + (choice ? "?lang=" + choice : ""), { cache: "no-store" });
    if (!r.ok) throw new Error("/words: " + r.status);
    const j = await r.json();
    words = j.words || {};
    lang = j.lang === "it" ? "it" : "en";
    writeStatic();
    return lang;
  }

  // The switch's choice: `l` from now on in this tab, the address saying so.
  function remember(l) {
    sessionStorage.setItem(remembered, l);
    const url = new URL(location.href);
    url.searchParams.set("lang", l);
    history.replaceState(null, "", url);
  }

  return { t, say, sayNodes, count, asked, load, remember, lang: () => lang };
})();
