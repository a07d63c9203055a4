"use strict";
// The page around the module: it lays out what the module writes, listens
// to the reader, keeps the address and hands over the download. Every
// date, name and line on the page is the module's text, written by the
// same code as the programs'; this script writes none.
(() => {
  const moduleBase64 = "@MODULE@";
  const calendarWords = ["", "north", "south"]; // ?lich=, as --historical=
  const errorRoom = 1024;
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  let exports = null;
  let outRoom = 1 << 16;
  const byId = (id) => document.getElementById(id);

  // Calls the module's function `name`: `input`, if any, first in its
  // memory, then the room for the error and the room for the answer, which
  // grows until the answer fits; `numbers` after them. The answer's bytes
  // and the error's text.
  function call(name, input, ...numbers) {
    const memory = exports.memory;
    const inputAt = exports.__heap_base.value;
    const errorAt = inputAt + (input ? input.length : 0);
    const outAt = errorAt + errorRoom;
    for (;;) {
      const needed = outAt + outRoom - memory.buffer.byteLength;
      if (needed > 0) {
        memory.grow(Math.ceil(needed / 65536));
      }
      if (input) {
        new Uint8Array(memory.buffer, inputAt, input.length).set(input);
      }
      const before = input ? [inputAt, input.length] : [];
      const size = exports[name](...before, outAt, outRoom, errorAt, errorRoom, ...numbers) >>> 0;
      if (size >= outRoom) {
        outRoom = size + 1;
        continue;
      }
      const bytes = new Uint8Array(memory.buffer, outAt, size).slice();
      const errorBytes = new Uint8Array(memory.buffer, errorAt, errorRoom);
      const error = decoder.decode(errorBytes.subarray(0, errorBytes.indexOf(0)));
      return { bytes, text: decoder.decode(bytes), error };
    }
  }

  // The same for a function that writes only an answer.
  function answer(name, ...numbers) {
    const memory = exports.memory;
    const outAt = exports.__heap_base.value;
    const size = exports[name](outAt, memory.buffer.byteLength - outAt, ...numbers) >>> 0;
    return decoder.decode(new Uint8Array(memory.buffer, outAt, size));
  }

  const linesOf = (text) => text.split("\n").filter((line, at, all) => line !== "" || at < all.length - 1);

  function showLines(element, text) {
    element.replaceChildren(
      ...linesOf(text).map((line) => {
        const paragraph = document.createElement("p");
        paragraph.textContent = line;
        return paragraph;
      })
    );
  }

  const state = { year: 0, month: 0, day: 0, calendar: 0, ascii: false };
  let texts = {};
  let monthAddress = "";
  let dayAddress = "";

  function showPageTexts() {
    texts = Object.fromEntries(linesOf(answer("lich_page_texts")).map((line) => line.split("\t")));
    for (const element of document.querySelectorAll("[data-text]")) {
      element.textContent = texts[element.dataset.text];
    }
    document.title = texts.title;
    byId("title").textContent = texts.title;
    byId("version-number").textContent = texts["version-number"];
    byId("grid").setAttribute("aria-roledescription", texts.grid);
  }

  function keepAddress() {
    const query = [];
    if (state.calendar !== 0) {
      query.push("lich=" + calendarWords[state.calendar]);
    }
    if (state.ascii) {
      query.push("khongdau");
    }
    const address = new URL(location.href);
    address.search = query.length ? "?" + query.join("&") : "";
    address.hash = state.day ? dayAddress : monthAddress;
    if (address.href !== location.href) {
      try {
        history.replaceState(null, "", address.href);
      } catch {
        // A browser that keeps a file: address as it is; the page works on.
      }
    }
  }

  function todayNumbers() {
    const now = new Date();
    return [now.getFullYear(), now.getMonth() + 1, now.getDate()];
  }

  function cellOf(address) {
    return byId("weeks").querySelector(`td[data-solar="${address}"]`);
  }

  function showMonth() {
    const { text, error } = call("lich_month", null, state.calendar, state.year, state.month, ...todayNumbers());
    byId("month-error").textContent = error;
    byId("month-input").value = state.month;
    byId("year-input").value = state.year;
    const heading = [];
    const under = [];
    const weeks = [];
    let week = null;
    for (const line of linesOf(text)) {
      const [kind, ...fields] = line.split("\t");
      if (kind === "A") {
        monthAddress = fields[0];
      } else if (kind === "T") {
        heading.push(fields[0]);
      } else if (kind === "U") {
        under.push(fields[0]);
      } else if (kind === "W") {
        byId("weekdays").replaceChildren(
          ...fields.map((label) => {
            const header = document.createElement("th");
            header.scope = "col";
            header.textContent = label;
            return header;
          })
        );
      } else if (kind === "D") {
        const [day, weekday, lunarText, solarData, lunarData, festivals, red, underlined, emphasis, today, label] =
          fields;
        if (week === null || weekday === "0") {
          week = document.createElement("tr");
          weeks.push(week);
          for (let blank = 0; blank < Number(weekday); ++blank) {
            week.append(document.createElement("td"));
          }
        }
        const cell = document.createElement("td");
        cell.setAttribute("role", "gridcell");
        cell.tabIndex = -1;
        cell.dataset.solar = solarData;
        cell.dataset.lunar = lunarData;
        cell.dataset.festivals = festivals;
        cell.setAttribute("aria-label", label);
        cell.setAttribute("aria-selected", "false");
        cell.classList.toggle("off", red === "1");
        cell.classList.toggle("festival", underlined === "1");
        cell.classList.toggle("today", today === "1");
        const solar = document.createElement("span");
        solar.className = "solar";
        solar.textContent = day;
        const lunar = document.createElement("span");
        lunar.className = emphasis === "1" ? "lunar emphasis" : "lunar";
        lunar.textContent = lunarText;
        cell.append(solar, " ", lunar);
        if (festivals !== "") {
          const mark = document.createElement("span");
          mark.className = "mark";
          mark.setAttribute("aria-hidden", "true");
          mark.textContent = "●";
          cell.append(mark);
        }
        week.append(cell);
      }
    }
    showLines(byId("month-heading"), heading.join("\n"));
    byId("weeks").replaceChildren(...weeks);
    showLines(byId("under"), under.join("\n"));
    const cells = byId("weeks").querySelectorAll("td[data-solar]");
    const chosen = (state.day && cells[state.day - 1]) || byId("weeks").querySelector("td.today") || cells[0];
    if (chosen) {
      chosen.tabIndex = 0;
    }
  }

  function showDay() {
    const page = byId("day-page");
    if (!state.day) {
      page.replaceChildren();
      return;
    }
    const { text, error } = call("lich_day", null, state.calendar, state.year, state.month, state.day);
    showLines(page, error || text);
    const cell = byId("weeks").querySelectorAll("td[data-solar]")[state.day - 1];
    for (const selected of byId("weeks").querySelectorAll('[aria-selected="true"]')) {
      selected.setAttribute("aria-selected", "false");
    }
    if (cell) {
      cell.setAttribute("aria-selected", "true");
      dayAddress = cell.dataset.solar;
    }
  }

  function show() {
    showMonth();
    showDay();
    keepAddress();
  }

  // "2024-02-10" as the numbers the module takes.
  const numbersOf = (address) => address.split("-").map(Number);

  function goTo(year, month, day) {
    state.year = year;
    state.month = month;
    state.day = day;
    show();
  }

  function moveFocus(days, months, open) {
    const focused = document.activeElement;
    const from = focused && focused.dataset && focused.dataset.solar ? focused.dataset.solar : monthAddress + "-01";
    const [year, month, day] = numbersOf(from);
    const [toYear, toMonth, toDay] = numbersOf(answer("lich_move", year, month, day, days, months));
    if (toYear < 1800 || toYear > 2199) {
      return;
    }
    if (toYear !== state.year || toMonth !== state.month) {
      state.year = toYear;
      state.month = toMonth;
      state.day = open ? toDay : 0;
      show();
    }
    const cell = cellOf(answer("lich_move", toYear, toMonth, toDay, 0, 0));
    if (cell) {
      for (const other of byId("weeks").querySelectorAll('td[tabindex="0"]')) {
        other.tabIndex = -1;
      }
      cell.tabIndex = 0;
      cell.focus();
    }
  }

  function openCell(cell) {
    const [year, month, day] = numbersOf(cell.dataset.solar);
    goTo(year, month, day);
    const shown = cellOf(cell.dataset.solar);
    if (shown) {
      shown.tabIndex = 0;
      shown.focus();
    }
  }

  function listen() {
    byId("month-form").addEventListener("submit", (event) => {
      event.preventDefault();
      goTo(Number(byId("year-input").value), Number(byId("month-input").value), 0);
    });
    const stepMonth = (months) => {
      const [year, month] = numbersOf(answer("lich_move", state.year, state.month, 1, 0, months));
      if (year >= 1800 && year <= 2199) {
        goTo(year, month, 0);
      }
    };
    byId("previous").addEventListener("click", () => stepMonth(-1));
    byId("next").addEventListener("click", () => stepMonth(1));
    byId("today").addEventListener("click", () => {
      const [year, month, day] = todayNumbers();
      goTo(year, month, day);
    });
    byId("calendar").addEventListener("change", (event) => {
      state.calendar = Number(event.target.value);
      showEverything();
    });
    byId("language").addEventListener("change", (event) => {
      state.ascii = event.target.value === "ascii";
      exports.lich_set_language(state.ascii ? 0 : 1);
      showEverything();
    });
    const weeks = byId("weeks");
    weeks.addEventListener("click", (event) => {
      const cell = event.target.closest("td[data-solar]");
      if (cell) {
        openCell(cell);
      }
    });
    const moves = {
      ArrowLeft: [-1, 0],
      ArrowRight: [1, 0],
      ArrowUp: [-7, 0],
      ArrowDown: [7, 0],
      PageUp: [0, -1],
      PageDown: [0, 1],
    };
    weeks.addEventListener("keydown", (event) => {
      const cell = event.target.closest("td[data-solar]");
      if (!cell) {
        return;
      }
      if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        openCell(cell);
      } else if (moves[event.key]) {
        event.preventDefault();
        moveFocus(...moves[event.key], false);
      }
    });
    window.addEventListener("hashchange", () => {
      if (readAddress()) {
        exports.lich_set_language(state.ascii ? 0 : 1);
        byId("calendar").value = String(state.calendar);
        byId("language").value = state.ascii ? "ascii" : "vi";
        showEverything();
      }
    });
    byId("solar-form").addEventListener("submit", (event) => {
      event.preventDefault();
      showSolar();
    });
    byId("year-form").addEventListener("submit", (event) => {
      event.preventDefault();
      showYear();
    });
    let fileBytes = null;
    byId("event-file").addEventListener("change", async (event) => {
      const file = event.target.files[0];
      if (file) {
        fileBytes = new Uint8Array(await file.arrayBuffer());
        byId("event-list").value = decoder.decode(fileBytes);
      }
    });
    byId("event-list").addEventListener("input", () => {
      fileBytes = null;
    });
    const checked = (id) => byId(id).checked;
    const events = (icalendar) => {
      const stamp = checked("events-fixed-stamp") ? Number(byId("events-stamp").value) : Math.floor(Date.now() / 1000);
      // The options as the module's bits, in the order of lunarevents' help.
      const options = ["events-festivals", "events-terms", "events-monthly", "events-eve", "events-leap", "events-third"]
        .reduce((bits, id, at) => bits | (checked(id) ? 1 << at : 0), 0);
      const head = encoder.encode(byId("events-name").value + "\n" + byId("events-remind").value + "\n");
      const list = fileBytes || encoder.encode(byId("event-list").value);
      const request = new Uint8Array(head.length + list.length);
      request.set(head);
      request.set(list, head.length);
      return call(
        "lich_events",
        request,
        state.calendar,
        Number(byId("events-from").value),
        Number(byId("events-to").value),
        options,
        icalendar ? 1 : 0,
        stamp
      );
    };
    showEvents = () => {
      const { text, error } = events(false);
      byId("events-error").textContent = error;
      byId("events-text").textContent = text;
    };
    byId("events-form").addEventListener("submit", (event) => {
      event.preventDefault();
      showEvents();
    });
    byId("events-download").addEventListener("click", () => {
      const { bytes, error } = events(true);
      byId("events-error").textContent = error;
      if (error) {
        return;
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "text/calendar" }));
      link.download = "lich.ics";
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    });
  }

  let showEvents = () => {};
  let solarShown = false;
  let yearShown = false;
  let eventsShown = false;

  function showSolar() {
    solarShown = true;
    const { text, error } = call(
      "lich_solar",
      null,
      state.calendar,
      Number(byId("solar-year").value),
      Number(byId("solar-month").value),
      Number(byId("solar-day").value)
    );
    byId("solar-error").textContent = error;
    showLines(byId("solar-answer"), text);
  }

  function showYear() {
    yearShown = true;
    const { text, error } = call("lich_year", null, state.calendar, Number(byId("year-page-input").value));
    byId("year-error").textContent = error;
    byId("year-page").textContent = text;
  }

  function showEverything() {
    showPageTexts();
    show();
    if (solarShown) {
      showSolar();
    }
    if (yearShown) {
      showYear();
    }
    if (eventsShown || byId("events-text").textContent) {
      eventsShown = true;
      showEvents();
    }
  }

  // The state that the address holds: #2024-02 or #2024-02-10, with
  // ?lich=north|south and khongdau. False when it names no month.
  function readAddress() {
    const query = new URLSearchParams(location.search);
    state.calendar = Math.max(0, calendarWords.indexOf(query.get("lich") || ""));
    state.ascii = query.has("khongdau");
    const found = /^#(\d{4})-(\d{1,2})(?:-(\d{1,2}))?$/.exec(location.hash);
    if (!found) {
      return false;
    }
    state.year = Number(found[1]);
    state.month = Number(found[2]);
    state.day = found[3] ? Number(found[3]) : 0;
    return true;
  }

  function offerNewVersion(worker) {
    byId("update").hidden = false;
    byId("reload").onclick = () => {
      navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
      worker.postMessage("skip-waiting");
    };
  }

  function keepOffline() {
    if (!("site" in document.documentElement.dataset) || !("serviceWorker" in navigator)) {
      return;
    }
    navigator.serviceWorker.register("service-worker.js").then((registration) => {
      if (registration.waiting && navigator.serviceWorker.controller) {
        offerNewVersion(registration.waiting);
      }
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker.addEventListener("statechange", () => {
          if (worker.state === "installed" && navigator.serviceWorker.controller) {
            offerNewVersion(worker);
          }
        });
      });
    });
  }

  async function start() {
    const bytes = Uint8Array.from(atob(moduleBase64), (c) => c.charCodeAt(0));
    // No import object: a module that needed anything of its host would not
    // start.
    ({ instance: { exports } } = await WebAssembly.instantiate(bytes));
    const [year, month, day] = todayNumbers();
    if (!readAddress()) {
      Object.assign(state, { year, month, day: 0 });
    }
    exports.lich_set_language(state.ascii ? 0 : 1);
    byId("calendar").value = String(state.calendar);
    byId("language").value = state.ascii ? "ascii" : "vi";
    byId("solar-year").value = year;
    byId("year-page-input").value = year;
    byId("events-from").value = year;
    byId("events-to").value = year;
    showPageTexts();
    show();
    listen();
    document.documentElement.dataset.ready = "";
    keepOffline();
  }

  start();
})();
