// Runs inside the page, in every browser: drives it as a reader would
// (its forms, its selects, a click on a day) and compares what it shows
// with what the programs printed for the same requests, `expected` as
// check.mjs makes it. Resolves to the number of comparisons that held and
// a line for each that did not, naming the request, the place and both
// texts.
async (expected) => {
  const failures = [];
  let passed = 0;
  const byId = (id) => document.getElementById(id);
  const quote = (text) => "«" + text + "»";
  // Compares two lists of lines; `where` names the request.
  const sameLines = (where, program, shown, printed) => {
    const count = Math.max(shown.length, printed.length);
    for (let at = 0; at < count; ++at) {
      if (shown[at] !== printed[at]) {
        failures.push(
          `${where}: line ${at + 1}: page ${quote(shown[at] ?? "(none)")}, ${program} ${quote(printed[at] ?? "(none)")}`
        );
        return false;
      }
    }
    return true;
  };
  const count = (held) => {
    if (held) {
      ++passed;
    }
  };
  const linesOf = (text) => {
    const lines = text.split("\n");
    if (lines[lines.length - 1] === "") {
      lines.pop();
    }
    return lines;
  };
  const shownLines = (id) => [...byId(id).children].map((line) => line.textContent);
  const choose = (id, value) => {
    const select = byId(id);
    if (select.value !== value) {
      select.value = value;
      select.dispatchEvent(new Event("change"));
    }
  };
  const submit = (formId, values) => {
    for (const [id, value] of Object.entries(values)) {
      byId(id).value = String(value);
    }
    byId(formId).requestSubmit();
  };
  const calendarNames = ["today's rule", "north", "south"];
  const setting = (request) => `${calendarNames[request.calendar]}, ${request.language}`;

  // lunarcal's grid as rows of cells, each the text of its 7 columns: the
  // solar rows and the lunar rows one after the other, as it prints them.
  const gridOf = (lines) => lines.map((line) => {
    const cells = [];
    for (let at = 0; at < line.length; at += 7) {
      cells.push(line.slice(at, at + 7).trim());
    }
    return cells;
  });
  // The days of lunarcal --color's solar rows in order, each with its SGR
  // attributes: "31" red, "4" underlined.
  const looksOf = (coloured) => {
    const looks = [];
    for (const line of coloured) {
      for (const [, , attributes, text] of line.matchAll(/(\x1b\[([0-9;]*)m)?([0-9]+)(\x1b\[0m)?/g)) {
        looks.push({ day: text, attributes: (attributes || "").split(";") });
      }
    }
    return looks;
  };

  for (const month of expected.months) {
    choose("calendar", String(month.calendar));
    choose("language", month.language);
    submit("month-form", { "month-input": month.month, "year-input": month.year });
    const where = `month ${month.month}/${month.year} (${setting(month)})`;
    if (month.error !== undefined) {
      const shown = byId("month-error").textContent;
      count(shown === month.error);
      if (shown !== month.error) {
        failures.push(`${where}: the error: page ${quote(shown)}, lunarcal ${quote(month.error)}`);
      }
      continue;
    }
    const printed = linesOf(month.lunarcal);
    const gridEnd = printed.findIndex((line, at) => at > 3 && !/^[ 0-9/N]*$/.test(line));
    let held = sameLines(`${where}: heading`, "lunarcal", shownLines("month-heading"), printed.slice(0, 2));
    const labels = [...byId("weekdays").children].map((label) => label.textContent);
    held = sameLines(`${where}: weekday labels`, "lunarcal", [labels.join(" ")], [printed[2].trim().split(/ +/).join(" ")]) && held;
    const rows = gridOf(printed.slice(3, gridEnd));
    const weeks = [...byId("weeks").children];
    if (weeks.length * 2 !== rows.length) {
      failures.push(`${where}: ${weeks.length} weeks on the page, ${rows.length / 2} in lunarcal`);
      held = false;
    }
    const cells = [];
    weeks.forEach((week, row) => {
      [...week.children].forEach((cell, column) => {
        const solar = cell.querySelector(".solar")?.textContent ?? "";
        const lunar = cell.querySelector(".lunar")?.textContent ?? "";
        const printedSolar = rows[2 * row]?.[column] ?? "";
        const printedLunar = rows[2 * row + 1]?.[column] ?? "";
        if (solar !== printedSolar || lunar !== printedLunar) {
          failures.push(
            `${where}: the cell of row ${row + 1}, column ${column + 1}: page ${quote(solar + " " + lunar)}, ` +
              `lunarcal ${quote(printedSolar + " " + printedLunar)}`
          );
          held = false;
        }
        if (cell.dataset.solar) {
          cells.push(cell);
          const lunarDay = lunar.split("/")[0];
          const dataLunar = cell.dataset.lunar.split("/");
          const agrees = dataLunar[0] === lunarDay && (!lunar.includes("/") || lunar.split("/")[1] === dataLunar[1]);
          if (!agrees) {
            failures.push(`${where}: day ${solar}: data-lunar ${quote(cell.dataset.lunar)}, its cell ${quote(lunar)}`);
            held = false;
          }
        }
      })
    });
    if (month.coloured) {
      const looks = looksOf(linesOf(month.coloured).slice(3, gridEnd).filter((line, at) => at % 2 === 0));
      cells.forEach((cell, at) => {
        const look = looks[at] || { attributes: [] };
        const red = look.attributes.includes("31");
        const underlined = look.attributes.includes("4");
        if (red !== cell.classList.contains("off") || underlined !== cell.classList.contains("festival")) {
          failures.push(
            `${where}: day ${at + 1}: page ${cell.className || "plain"}, lunarcal --color ${look.attributes.join(";") || "plain"}`
          );
          held = false;
        }
      });
    }
    held = sameLines(`${where}: under the grid`, "lunarcal", shownLines("under"), printed.slice(gridEnd)) && held;
    count(held);

    for (const day of month.days) {
      // The month is laid out again when a day opens: its cells anew.
      const cell = byId("weeks").querySelectorAll("td[data-solar]")[day.day - 1];
      const dayWhere = `day ${day.day}/${month.month}/${month.year} (${setting(month)})`;
      if (!cell) {
        failures.push(`${dayWhere}: no cell`);
        continue;
      }
      cell.click();
      let dayHeld = sameLines(dayWhere, "lunardate", shownLines("day-page"), linesOf(day.lunardate));
      if (day.festivals !== undefined && cell.dataset.festivals !== day.festivals) {
        failures.push(`${dayWhere}: data-festivals ${quote(cell.dataset.festivals)}, lunardate ${quote(day.festivals)}`);
        dayHeld = false;
      }
      if (day.lunarYear !== undefined && cell.dataset.lunar.split("/").pop() !== day.lunarYear) {
        failures.push(`${dayWhere}: data-lunar ${quote(cell.dataset.lunar)}, lunardate's year ${day.lunarYear}`);
        dayHeld = false;
      }
      count(dayHeld);
    }
  }

  for (const date of expected.solardates) {
    choose("calendar", String(date.calendar));
    choose("language", date.language);
    submit("solar-form", { "solar-day": date.day, "solar-month": date.month, "solar-year": date.year });
    const where = `solardate ${date.day}/${date.month}/${date.year} (${setting(date)})`;
    let held = sameLines(where, "solardate", shownLines("solar-answer"), linesOf(date.out));
    const error = byId("solar-error").textContent;
    if (error !== date.error) {
      failures.push(`${where}: the error: page ${quote(error)}, solardate ${quote(date.error)}`);
      held = false;
    }
    count(held);
  }

  for (const year of expected.years) {
    choose("calendar", String(year.calendar));
    choose("language", year.language);
    submit("year-form", { "year-page-input": year.year });
    const where = `lunaryear ${year.year} (${setting(year)})`;
    const error = byId("year-error").textContent;
    count(
      sameLines(where, "lunaryear", linesOf(byId("year-page").textContent), linesOf(year.out)) &&
        (error === year.error || (failures.push(`${where}: the error: page ${quote(error)}, lunaryear ${quote(year.error)}`), false))
    );
  }

  // The download, caught where the page makes its address: the bytes of
  // the file it hands over, and no file saved.
  let downloaded = null;
  const makeAddress = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    downloaded = blob;
    return makeAddress.call(URL, blob);
  };
  document.addEventListener("click", (event) => {
    if (event.target.download) {
      event.preventDefault();
    }
  }, true);
  for (const request of expected.events) {
    choose("calendar", String(request.calendar));
    choose("language", request.language);
    byId("event-list").value = request.list;
    byId("event-list").dispatchEvent(new Event("input"));
    const boxes = { festivals: "events-festivals", terms: "events-terms", monthly: "events-monthly", eve: "events-eve", leap: "events-leap", third: "events-third" };
    for (const [flag, id] of Object.entries(boxes)) {
      byId(id).checked = request[flag];
    }
    byId("events-fixed-stamp").checked = true;
    submit("events-form", {
      "events-from": request.from,
      "events-to": request.to,
      "events-stamp": request.stamp,
      "events-remind": request.remind,
      "events-name": request.name,
    });
    const where = `lunarevents ${request.title} (${setting(request)})`;
    let held = sameLines(where, "lunarevents", linesOf(byId("events-text").textContent), linesOf(request.text));
    const error = byId("events-error").textContent;
    if (error !== request.error) {
      failures.push(`${where}: the error: page ${quote(error)}, lunarevents ${quote(request.error)}`);
      held = false;
    }
    if (request.ics !== undefined) {
      downloaded = null;
      byId("events-download").click();
      const bytes = downloaded ? new Uint8Array(await downloaded.arrayBuffer()) : new Uint8Array();
      const file = Array.from(bytes, (byte) => String.fromCharCode(byte)).join("");
      const printed = atob(request.ics);
      if (file !== printed) {
        const at = [...file].findIndex((c, index) => c !== printed[index]);
        const around = (text) => JSON.stringify(text.slice(Math.max(0, at - 40), at + 40));
        failures.push(
          `${where}: the .ics (${bytes.length} bytes, lunarevents --ics ${printed.length}) differs at byte ${at}: ` +
            `page ${around(file)}, lunarevents ${around(printed)}`
        );
        held = false;
      }
    }
    count(held);
  }
  URL.createObjectURL = makeAddress;
  return { passed, failures };
}
