// The web page in the browsers, against the programs.
//
//   node web/tests/check.mjs --page build/web --programs build/ci [--browser chromium|firefox|all]
//   node web/tests/check.mjs --programs build/ci --expected-only FILE
//   node web/tests/check.mjs --page build/web --programs build/ci --expected FILE
//
// The programs of --programs (bin/, with the locale of its test-locale/)
// answer random requests, from a seed printed first: 400 months over
// 1800-2199 in the three calendars and both languages, four days of each,
// 200 lunar dates, 50 years, a family's list with every custom, its text
// and its .ics. Each browser, Debian's Chromium and Firefox driven by
// puppeteer-core (Firefox over WebDriver BiDi), opens lich.html from
// file:// and site/ from http://127.0.0.1, and web/tests/probe.js compares
// what the page shows with what the programs printed; then the checks of
// the page as a page: no request leaves its origin, offline from the
// second load and the notice of a new version, the manifest installable,
// the phone's size, the keys, axe-core's WCAG 2.1 A and AA rules. Prints
// each failure and "N passed, N failed"; exits 1 on a failure.
// --expected-only writes the programs' answers, for --expected here and in
// check_webkit.py, so that all the engines check the same requests.
import { execFile } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir, cpus } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: {
    page: { type: "string" },
    programs: { type: "string" },
    browser: { type: "string", default: "all" },
    seed: { type: "string" },
    "expected-only": { type: "string" },
    expected: { type: "string" },
  },
});

// The programs' answers -------------------------------------------------

const programsBin = path.resolve(options.programs, "bin");
const localeDir = path.resolve(options.programs, "test-locale");
const languages = { vi: "vi_VN.UTF-8", ascii: "C" };
const historical = ["", "--historical=north", "--historical=south"];
let running = 0;
const waiting = [];

// Runs a program of the suite in `language`: its standard output (bytes),
// standard error and exit status. As many at once as there are processors.
async function run(program, args, language, environment = {}) {
  while (running >= cpus().length) {
    await new Promise((resolve) => waiting.push(resolve));
  }
  ++running;
  try {
    return await new Promise((resolve) => {
      const env = { PATH: process.env.PATH, LANG: languages[language], LOCPATH: localeDir, TZ: "UTC", ...environment };
      execFile(path.join(programsBin, program), args, { env, encoding: "buffer", maxBuffer: 1 << 26 }, (error, out, err) => {
        resolve({ out, err: err.toString("utf8"), status: error ? error.code : 0 });
      });
    });
  } finally {
    --running;
    waiting.shift()?.();
  }
}

// A small generator of its own, so that a seed gives the same requests in
// every engine and on every machine.
function randomFrom(seed) {
  let state = seed >>> 0;
  return (below) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) % below);
  };
}

const daysIn = (year, month) => new Date(Date.UTC(year, month, 0)).getUTCDate();
const calendarsOf = (year) => (year >= 1813 ? [0, 1, 2] : [0]);
const words = (calendar) => (calendar === 0 ? [] : [historical[calendar]]);

// The family's list: a day 30 (kept on the 29th of a short month), a month
// that has a leap twin in some years, two events of one day, a name to
// escape in iCalendar, and names with diacritics.
const familyList = [
  "# ngày tháng tên",
  "12 3 Giỗ ông nội",
  "30/12 Giỗ bà ngoại",
  "15 4 Sinh nhật Lan; chúc mừng, \\o/",
  "15 4 Giỗ chú Tư",
  "1 1 Tết",
  "3 10 Giỗ cụ",
  "29 2 Ngày cưới bố mẹ",
  "",
].join("\n");

// The calendar keeper's list: a leap month's date with its year, a death's
// year and a birth's.
const keeperList = "12 3 Giỗ ông nội\n30/12 Giỗ bà ngoại, nội\n15/2N/2023 Giỗ cụ\n15 8 2019 Sinh nhật của bé Na\n3 4 2021 Giỗ bác\n";

async function expectedAnswers(seed) {
  const random = randomFrom(seed);
  const months = [];
  for (let at = 0; at < 400; ++at) {
    const year = 1800 + random(400);
    const month = 1 + random(12);
    const days = [1, daysIn(year, month)];
    while (days.length < 4) {
      const day = 1 + random(daysIn(year, month));
      if (!days.includes(day)) {
        days.push(day);
      }
    }
    const daysCalendar = calendarsOf(year)[random(calendarsOf(year).length)];
    for (const calendar of [0, 1, 2]) {
      for (const language of ["vi", "ascii"]) {
        months.push({ year, month, calendar, language, days: calendar === daysCalendar ? days : [] });
      }
    }
  }
  const solardates = [];
  for (let at = 0; at < 200; ++at) {
    const year = 1800 + random(400);
    // Day 30 often, for the months that lack it and the twins of a leap month.
    const day = random(4) === 0 ? 30 : 1 + random(30);
    solardates.push({ year, month: 1 + random(12), day, calendar: random(3), language: random(2) ? "vi" : "ascii" });
  }
  solardates.push({ year: 2020, month: 4, day: 1, calendar: 0, language: "vi" }, { year: 2023, month: 2, day: 30, calendar: 0, language: "ascii" });
  const years = [];
  for (let at = 0; at < 50; ++at) {
    years.push({ year: 1800 + random(400), calendar: random(3), language: random(2) ? "vi" : "ascii" });
  }
  const events = [];
  const none = { festivals: false, terms: false, monthly: false, eve: false, leap: false, third: false, remind: "", name: "" };
  for (const language of ["vi", "ascii"]) {
    events.push(
      { ...none, name: "", title: "family 2019-2026, --festivals --terms", list: familyList, from: 2019, to: 2026, festivals: true, terms: true, calendar: 0, language, stamp: 1700000000 },
      { ...none, title: "family 1960-1970", list: familyList, from: 1960, to: 1970, calendar: 1, language, stamp: 0 },
      { ...none, title: "family 1970-1976, --festivals", list: familyList, from: 1970, to: 1976, festivals: true, calendar: 2, language, stamp: 86400 },
      { ...none, title: "the keeper's 2022-2027, --monthly --eve --leap-kept-in-leap --gio-het=3 --remind=1,3 --name", list: keeperList, from: 2022, to: 2027, monthly: true, eve: true, leap: true, third: true, remind: "1,3", name: "Giỗ họ Nguyễn", calendar: 0, language, stamp: 1234567890 },
      { ...none, title: "a bad line", list: "12 3 Gio ong noi\n31 1 Ngay khong co\n", from: 2024, to: 2024, calendar: 0, language, stamp: 0 },
      { ...none, title: "a bad reminder", list: familyList, from: 2024, to: 2024, remind: "1,31", calendar: 0, language, stamp: 0 },
      { ...none, title: "the years reversed", list: familyList, from: 2030, to: 2020, calendar: 0, language, stamp: 0 }
    );
  }

  const folder = mkdtempSync(path.join(tmpdir(), "lich-web-"));
  const error = (result) => (result.status === 0 ? "" : result.err.replace(/\n$/, ""));
  await Promise.all([
    ...months.map(async (month) => {
      const args = [...words(month.calendar), String(month.month), String(month.year)];
      const plain = await run("lunarcal", args, month.language);
      if (plain.status !== 0) {
        month.error = error(plain);
        month.days = [];
        return;
      }
      month.lunarcal = plain.out.toString("utf8");
      if (month.language === "ascii") {
        month.coloured = (await run("lunarcal", ["--color=always", ...args], "ascii")).out.toString("utf8");
      }
      month.days = await Promise.all(
        month.days.map(async (day) => {
          const answer = { day, lunardate: (await run("lunardate", [...words(month.calendar), `${day}/${month.month}/${month.year}`], month.language)).out.toString("utf8") };
          if (month.language === "ascii") {
            const festivals = /^Ngay le: (.*)$/m.exec(answer.lunardate);
            answer.festivals = festivals ? festivals[1].split(", ").map((name) => name.replace(/ \(nghi( buoi chieu)?\)$/, "")).join("|") : "";
            answer.lunarYear = /^Am lich: .*\((\d+)\)$/m.exec(answer.lunardate)[1];
          }
          return answer;
        })
      );
    }),
    ...solardates.map(async (date) => {
      const result = await run("solardate", [...words(date.calendar), `${date.day}/${date.month}/${date.year}`], date.language);
      date.out = result.out.toString("utf8");
      date.error = result.err.replace(/\n$/, "");
    }),
    ...years.map(async (year) => {
      const result = await run("lunaryear", [...words(year.calendar), String(year.year)], year.language);
      year.out = result.out.toString("utf8");
      year.error = result.err.replace(/\n$/, "");
    }),
    ...events.map(async (request, at) => {
      const list = path.join(folder, `list-${at}.txt`);
      writeFileSync(list, request.list);
      const flags = { festivals: "--festivals", terms: "--terms", monthly: "--monthly", eve: "--eve", leap: "--leap-kept-in-leap", third: "--gio-het=3" };
      const args = [...words(request.calendar), ...Object.entries(flags).filter(([flag]) => request[flag]).map(([, option]) => option)];
      const span = [String(request.from), String(request.to), list];
      const text = await run("lunarevents", [...args, ...span], request.language);
      const file = [...(request.remind ? [`--remind=${request.remind}`] : []), ...(request.name ? [`--name=${request.name}`] : [])];
      const ics = await run("lunarevents", ["--ics", ...args, ...file, ...span], request.language, { SOURCE_DATE_EPOCH: String(request.stamp) });
      // The text has no reminder and no name: refused for them, it is the
      // file's refusal that the page shows on listing too.
      request.text = text.status === 0 && ics.status === 0 ? text.out.toString("utf8") : "";
      request.error = ics.status === 0 ? error(text) : error(ics).split("\n")[0];
      if (ics.status === 0) {
        request.ics = ics.out.toString("base64");
      }
    }),
  ]);
  rmSync(folder, { recursive: true });
  return { seed, months, solardates, years, events };
}

// The browsers -----------------------------------------------------------

const seed = options.seed !== undefined ? Number(options.seed) : Math.floor(Math.random() * 2 ** 31);
if (!options.expected) {
  console.log(`seed ${seed} (--seed ${seed} asks the same again)`);
}
const expected = options.expected ? JSON.parse(readFileSync(options.expected, "utf8")) : await expectedAnswers(seed);
if (options["expected-only"]) {
  writeFileSync(options["expected-only"], JSON.stringify(expected));
  process.exit(0);
}

const pageDir = path.resolve(options.page);
const probe = readFileSync(path.join(here, "probe.js"), "utf8");
const axeSource = readFileSync(path.join(here, "..", "node_modules", "axe-core", "axe.min.js"), "utf8");
let passed = 0;
const failures = [];
function check(held, what) {
  if (held) {
    ++passed;
  } else {
    failures.push(what);
    console.log("FAILED " + what);
  }
  return held;
}

// A static server of site/ on 127.0.0.1 that a check can stop, and that
// serves `serviceWorker` in place of the file when it is given (a new
// version of the page).
function serve(folder) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".webmanifest": "application/manifest+json", ".png": "image/png" };
  const server = createServer((request, response) => {
    const name = new URL(request.url, "http://127.0.0.1").pathname.replace(/^\/$/, "/index.html");
    try {
      let body = readFileSync(path.join(folder, path.normalize(name)));
      if (name === "/service-worker.js" && server.serviceWorker) {
        body = server.serviceWorker;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream", "Cache-Control": "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const chromiumArgs = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  // As root Chromium starts only without its sandbox; the project's users
  // are not root.
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
];

// A browser's program as a setting names it, or as found on PATH.
function programOnPath(name) {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(folder, name);
    if (existsSync(candidate)) {
      return candidate;
    }
  }
  return name;
}

function launch(browser, profile) {
  if (browser === "chromium") {
    return puppeteer.launch({ browser: "chrome", executablePath: process.env.CHROMIUM || programOnPath("chromium"), headless: true, args: chromiumArgs, userDataDir: profile });
  }
  return puppeteer.launch({ browser: "firefox", executablePath: process.env.FIREFOX || programOnPath("firefox-esr"), headless: true, protocol: "webDriverBiDi", userDataDir: profile, extraPrefsFirefox: { "network.captive-portal-service.enabled": false, "app.update.enabled": false, "browser.safebrowsing.malware.enabled": false, "browser.safebrowsing.phishing.enabled": false, "dom.serviceWorkers.testing.enabled": true } });
}

// While the policy is tried, the requests it refuses and the browser's
// reports of them are the check's own.
let tryingPolicy = false;

// Opens `address` in a new tab and waits for the module to start; counts
// every request that leaves the page's origin.
async function open(browser, address, name) {
  const page = await browser.newPage();
  const origin = new URL(address).protocol === "file:" ? "file:" : new URL(address).origin;
  page.on("request", (request) => {
    const url = request.url();
    const own = url.startsWith("data:") || url.startsWith("blob:") || (origin === "file:" ? url.startsWith("file:") : new URL(url).origin === origin);
    if (!tryingPolicy) {
      check(own, `${name}: a request leaves the page's origin: ${url}`);
    }
  });
  page.on("pageerror", (error) => tryingPolicy || check(false, `${name}: ${error.message}`));
  await page.goto(address);
  await page.waitForSelector("html[data-ready]", { timeout: 10000 });
  return page;
}

async function compareWithPrograms(page, name) {
  const result = await page.evaluate(`(${probe})(${JSON.stringify(expected)})`);
  passed += result.passed;
  for (const failure of result.failures) {
    check(false, `${name}: ${failure}`);
  }
  console.log(`${name}: ${result.passed} comparisons with the programs held, ${result.failures.length} did not`);
}

const dayPage = (page) => page.$$eval("#day-page > *", (lines) => lines.map((line) => line.textContent));
const focusedDay = (page) => page.evaluate(() => document.activeElement?.dataset?.solar ?? "");

// The page's own address, without the query and the fragment that the
// page keeps in it.
const addressOf = (page) => page.url().replace(/[?#].*$/, "");

async function checkKeys(page, name) {
  await page.goto(addressOf(page) + "#2024-02-10");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await page.focus('td[data-solar="2024-02-10"]');
  const steps = [
    ["ArrowRight", "2024-02-11"],
    ["ArrowDown", "2024-02-18"],
    ["ArrowLeft", "2024-02-17"],
    ["ArrowUp", "2024-02-10"],
    ["PageDown", "2024-03-10"],
    ["PageUp", "2024-02-10"],
    ["ArrowUp", "2024-02-03"],
    ["ArrowUp", "2024-01-27"],
    ["PageUp", "2023-12-27"],
  ];
  for (const [key, day] of steps) {
    await page.keyboard.press(key);
    const focused = await focusedDay(page);
    check(focused === day, `${name}: ${key} moves the focus to ${day}, not ${focused}`);
  }
  await page.keyboard.press("Enter");
  const lines = await dayPage(page);
  const printed = (await run("lunardate", ["27/12/2023"], "vi")).out.toString("utf8").trimEnd().split("\n");
  check(JSON.stringify(lines) === JSON.stringify(printed), `${name}: Enter opens 27/12/2023: ${lines[0]}`);
  check(page.url().endsWith("#2023-12-27"), `${name}: the address of the day opened is ${page.url()}`);
  const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  check(outline !== "none", `${name}: the focus is not visible (outline ${outline})`);
}

async function checkPhone(page, name, touch) {
  await page.setViewport({ width: 360, height: 740, isMobile: touch, hasTouch: touch });
  await page.goto(addressOf(page) + "#2024-09");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  const layout = await page.evaluate(() => ({
    width: document.documentElement.scrollWidth,
    small: [...document.querySelectorAll("td[data-solar]")]
      .map((cell) => cell.getBoundingClientRect())
      .filter((box) => box.width < 44 || box.height < 44).length,
  }));
  check(layout.width <= 360, `${name}: the page is ${layout.width} pixels wide at 360`);
  check(layout.small === 0, `${name}: ${layout.small} day cells smaller than 44×44 at 360×740`);
  const cell = await page.$('td[data-solar="2024-09-02"]');
  if (touch) {
    await cell.tap();
  } else {
    await cell.click();
  }
  const lines = await dayPage(page);
  check(lines[0] === "Dương lịch: Thứ Hai, 2/9/2024", `${name}: a tap on 2/9/2024 opens ${lines[0]}`);
  await page.setViewport({ width: 1024, height: 768 });
}

// The page's Content-Security-Policy refuses a request that its own code
// would make: a fetch and an image, to a server on this machine.
async function checkPolicy(page, name) {
  tryingPolicy = true;
  const refused = await page.evaluate(async () => {
    const violations = [];
    document.addEventListener("securitypolicyviolation", (event) => violations.push(event.violatedDirective));
    const fetched = await fetch("http://127.0.0.1:9/").then(() => "fetched", () => "refused");
    const image = new Image();
    await new Promise((resolve) => {
      image.onload = image.onerror = resolve;
      image.src = "http://127.0.0.1:9/image.png";
    });
    await new Promise((resolve) => setTimeout(resolve, 100));
    return { fetched, violations };
  });
  await new Promise((resolve) => setTimeout(resolve, 500));
  tryingPolicy = false;
  check(refused.fetched === "refused", `${name}: a fetch from the page went out`);
  check(refused.violations.length >= 2, `${name}: the policy reported ${JSON.stringify(refused.violations)}`);
}

// The address chooses the calendar and the language: the calendar then in
// use in the South, without diacritics.
async function checkAddress(page, name) {
  await page.goto(addressOf(page) + "?lich=south&khongdau#1975-04-30");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  const lines = await dayPage(page);
  const printed = (await run("lunardate", ["--historical=south", "30/4/1975"], "ascii")).out.toString("utf8").trimEnd().split("\n");
  check(JSON.stringify(lines) === JSON.stringify(printed), `${name}: ?lich=south&khongdau#1975-04-30 shows ${lines.join(" / ")}`);
  await page.goto(addressOf(page) + "#2024-02");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
}

async function checkAccessibility(page, name) {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const found = await window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } });
    return found.violations.map((violation) => `${violation.id}: ${violation.help} (${violation.nodes.length})`);
  });
  check(violations.length === 0, `${name}: axe-core finds ${violations.join("; ")}`);
  const grid = await page.evaluate(() => {
    const table = document.getElementById("grid");
    const cells = [...table.querySelectorAll("td[data-solar]")];
    return {
      lang: document.documentElement.lang,
      labelled: table.getAttribute("role") === "grid" && !!document.getElementById(table.getAttribute("aria-labelledby"))?.textContent,
      unlabelled: cells.filter((cell) => !cell.getAttribute("aria-label")?.includes(cell.dataset.solar.split("-").map(Number).reverse().join("/"))).length,
      offUntold: cells.filter((cell) => cell.classList.contains("off") && cell.dataset.festivals && !/\(nghỉ|\(nghi/.test(cell.getAttribute("aria-label"))).length,
    };
  });
  check(grid.lang === "vi", `${name}: lang is ${grid.lang}`);
  check(grid.labelled, `${name}: the grid has no label`);
  check(grid.unlabelled === 0, `${name}: ${grid.unlabelled} cells without their date in their label`);
  check(grid.offUntold === 0, `${name}: ${grid.offUntold} days off whose label does not say so`);
}

async function checkSite(browser, browserName, server) {
  const name = `${browserName}, http://127.0.0.1`;
  const address = `http://127.0.0.1:${server.address().port}/`;
  const page = await open(browser, address + "?lich=north#1965-01-31", name);
  const lines = await dayPage(page);
  const printed = (await run("lunardate", ["--historical=north", "31/1/1965"], "vi")).out.toString("utf8").trimEnd().split("\n");
  check(JSON.stringify(lines) === JSON.stringify(printed), `${name}: ?lich=north#1965-01-31 shows ${lines.join(" / ")}`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (browserName === "chromium") {
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, `${name}: not installable: ${JSON.stringify(installabilityErrors)}`);
  }
  // The second load, offline: the server stopped, the browser offline.
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections?.();
  if (browserName === "chromium") {
    await page.setOfflineMode(true);
  }
  await page.reload();
  await page.waitForSelector("html[data-ready]", { timeout: 10000 }).catch(() => {});
  const offline = await dayPage(page).catch(() => []);
  check(JSON.stringify(offline) === JSON.stringify(printed), `${name}: offline, the page shows ${offline[0]}`);
  if (browserName === "chromium") {
    await page.setOfflineMode(false);
  }
  // A new version on the server: the page says so, and takes it on reload.
  const port = new URL(address).port;
  const newer = await serve(path.join(pageDir, "site"));
  newer.close();
  await new Promise((resolve) => newer.listen(Number(port), "127.0.0.1", resolve));
  newer.serviceWorker = readFileSync(path.join(pageDir, "site", "service-worker.js"), "utf8").replace(/lich-[0-9a-f]+/, "lich-newer");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  const noticed = await page.waitForSelector("#update:not([hidden])", { timeout: 10000 }).then(() => true, () => false);
  check(noticed, `${name}: no notice of the new version`);
  if (noticed) {
    await Promise.all([page.waitForNavigation(), page.click("#reload")]);
    await page.waitForSelector("html[data-ready]");
    const renewed = await page.evaluate(() => caches.keys());
    check(renewed.includes("lich-newer"), `${name}: after the reload the cache is ${renewed.join(", ")}`);
  }
  await new Promise((resolve) => newer.close(resolve));
  newer.closeAllConnections?.();
  await page.close();
}

async function checkBrowser(browserName) {
  const profile = mkdtempSync(path.join(tmpdir(), `lich-${browserName}-`));
  const browser = await launch(browserName, profile);
  try {
    const fileName = `${browserName}, file://`;
    const address = pathToFileURL(path.join(pageDir, "lich.html")).href;
    const page = await open(browser, address + "#2024-02", fileName);
    await compareWithPrograms(page, fileName);
    await checkAddress(page, fileName);
    await checkPolicy(page, fileName);
    await checkKeys(page, fileName);
    await checkPhone(page, fileName, browserName === "chromium");
    await checkAccessibility(page, fileName);
    await page.close();
    await checkSite(browser, browserName, await serve(path.join(pageDir, "site")));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const started = Date.now();
const module = new WebAssembly.Module(readFileSync(path.join(pageDir, "web", "lich.wasm")));
check(WebAssembly.Module.imports(module).length === 0, `the module imports ${JSON.stringify(WebAssembly.Module.imports(module))}`);
for (const browserName of options.browser === "all" ? ["chromium", "firefox"] : [options.browser]) {
  try {
    await checkBrowser(browserName);
  } catch (error) {
    check(false, `${browserName}: ${error.stack}`);
  }
}
console.log(`the browsers' checks took ${Math.round((Date.now() - started) / 1000)} s`);
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
