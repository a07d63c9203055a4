#!/usr/bin/env python3
"""The web page in WebKitGTK, Safari's engine, against the programs.

  xvfb-run -a python3 web/tests/check_webkit.py --page build/web --programs build/ci [--seed N]

check.mjs makes the programs' answers for the same random requests as in
Chromium and Firefox (the seed is printed), Debian's webkit2gtk-driver
drives its MiniBrowser through python3-selenium, and web/tests/probe.js
compares the page with them, from file:// and from http://127.0.0.1; the
page must have fetched nothing from elsewhere, and Enter on a day opens
its page. Served, it is a part of the same requests. --expected takes the
answers that check.mjs --expected-only wrote. Prints each failure and "N passed, N failed"; exits 1 on a
failure.
"""

import argparse
import functools
import http.server
import json
import pathlib
import random
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

HERE = pathlib.Path(__file__).resolve().parent
MINIBROWSER = pathlib.Path("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")

passed = 0
failures = []


def check(held, what):
    global passed
    if held:
        passed += 1
    else:
        failures.append(what)
        print("FAILED " + what, flush=True)
    return held


def ready(driver):
    for _ in range(100):
        if driver.execute_script("return document.documentElement.dataset.ready !== undefined"):
            return True
        time.sleep(0.1)
    return False


def compare(driver, name, address, expected, probe):
    driver.get(address + "#2024-02")
    if not check(ready(driver), f"{name}: the page did not start"):
        return
    result = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        f"({probe})(arguments[0]).then(done, (error) => done({{ passed: 0, failures: [String(error)] }}));",
        expected,
    )
    global passed
    passed += result["passed"]
    for failure in result["failures"]:
        check(False, f"{name}: {failure}")
    print(f"{name}: {result['passed']} comparisons with the programs held, {len(result['failures'])} did not", flush=True)
    origin = "file:" if address.startswith("file:") else address.rstrip("/")
    elsewhere = driver.execute_script(
        "return performance.getEntriesByType('resource').map((entry) => entry.name)"
        ".filter((url) => !url.startsWith(arguments[0]) && !url.startsWith('data:') && !url.startsWith('blob:'))",
        origin,
    )
    check(not elsewhere, f"{name}: requests left the page's origin: {elsewhere}")


def check_keys(driver, name, address, programs):
    driver.get(address + "#2024-02-10")
    ready(driver)
    cell = driver.find_element("css selector", 'td[data-solar="2024-02-10"]')
    cell.send_keys(Keys.ARROW_RIGHT)
    focused = driver.execute_script("return document.activeElement.dataset.solar")
    check(focused == "2024-02-11", f"{name}: the right arrow moves the focus to {focused}")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    shown = driver.execute_script("return [...document.querySelectorAll('#day-page > *')].map((line) => line.textContent)")
    printed = subprocess.run(
        [str(programs / "bin" / "lunardate"), "11/2/2024"],
        env={"LANG": "vi_VN.UTF-8", "LOCPATH": str(programs / "test-locale")},
        capture_output=True,
        text=True,
        check=True,
    ).stdout.splitlines()
    check(shown == printed, f"{name}: Enter opens {shown[:1]}, lunardate says {printed[:1]}")


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--page", required=True, type=pathlib.Path)
    arguments.add_argument("--programs", required=True, type=pathlib.Path)
    arguments.add_argument("--seed", type=int, default=random.randrange(2**31))
    arguments.add_argument("--expected", type=pathlib.Path, help="the answers that check.mjs --expected-only wrote")
    options = arguments.parse_args()
    page = options.page.resolve()
    programs = options.programs.resolve()

    started = time.monotonic()
    if options.expected:
        expected = json.loads(options.expected.read_text(encoding="utf-8"))
    else:
        with tempfile.TemporaryDirectory() as folder:
            answers = pathlib.Path(folder) / "expected.json"
            subprocess.run(
                ["node", str(HERE / "check.mjs"), "--programs", str(programs), "--seed", str(options.seed),
                 "--expected-only", str(answers)],
                check=True,
            )
            expected = json.loads(answers.read_text(encoding="utf-8"))
    probe = (HERE / "probe.js").read_text(encoding="utf-8")

    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *arguments):
            pass

    handler = functools.partial(QuietHandler, directory=str(page / "site"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    browser_options = Options()
    browser_options.binary_location = str(MINIBROWSER)
    browser_options.add_argument("--automation")
    driver = webdriver.WebKitGTK(executable_path="WebKitWebDriver", options=browser_options)
    driver.set_script_timeout(600)
    try:
        file_address = (page / "lich.html").as_uri()
        compare(driver, "webkitgtk, file://", file_address, expected, probe)
        check_keys(driver, "webkitgtk, file://", file_address, programs)
        http_address = f"http://127.0.0.1:{server.server_address[1]}/"
        # Served, a part of the same requests: the page is the same bytes.
        served = dict(expected, months=expected["months"][:60], solardates=expected["solardates"][:20],
                      years=expected["years"][:5])
        compare(driver, "webkitgtk, http://127.0.0.1", http_address, served, probe)
    finally:
        driver.quit()
        server.shutdown()
    print(f"WebKitGTK's checks took {round(time.monotonic() - started)} s")
    print(f"{passed} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
