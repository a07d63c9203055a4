// lich.wasm loaded as a web page loads it, with nothing to import, and
// asked for dates and names through its memory, as the page asks it.
//
//   node webassembly_test.mjs lich.wasm lich.h
import { readFileSync } from "node:fs";

const [wasmFile, header] = process.argv.slice(2);
const module = await WebAssembly.compile(readFileSync(wasmFile));
let failures = 0;
const check = (what, got, wanted) => {
    if (JSON.stringify(got) !== JSON.stringify(wanted)) {
        console.error(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`);
        ++failures;
    }
};

check("what the module imports", WebAssembly.Module.imports(module), []);
// Every function that lich.h declares is there.
const declared = [...readFileSync(header, "utf8").matchAll(/^int (lich_[a-z_]+)\(/gm)].map((match) => match[1]);
const exported = WebAssembly.Module.exports(module).map((entry) => entry.name);
check("the functions of lich.h missing", declared.filter((name) => !exported.includes(name)), []);

const { exports } = await WebAssembly.instantiate(module, {});
// The caller's structs, in the memory past the module's own data.
const scratch = exports.__heap_base.value;
const ints = (at, count) => Array.from(new Int32Array(exports.memory.buffer, at, count));
const setInts = (at, values) => new Int32Array(exports.memory.buffer, at, values.length).set(values);
const nameOf = (kind, index, script) => {
    const status = exports.lich_name(kind, index, script, scratch, 64);
    const bytes = new Uint8Array(exports.memory.buffer, scratch, 64);
    return [status, new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)))];
};

check("Tet 2024", [exports.lich_lunar_date(2024, 2, 10, 0, scratch), ...ints(scratch, 4)], [0, 2024, 1, 1, 0]);
check("Tet 1965 in the North", [exports.lich_lunar_date(1965, 2, 2, 1, scratch), ...ints(scratch, 4)],
      [0, 1965, 1, 1, 0]);
check("1/1/1800", [exports.lich_lunar_date(1800, 1, 1, 0, scratch), ...ints(scratch, 4)], [0, 1799, 12, 7, 0]);
check("1/1/2200", exports.lich_lunar_date(2200, 1, 1, 0, scratch), 1);
setInts(scratch, [2023, 2, 1, 1]);
check("the leap month 2 of 2023", [exports.lich_solar_date(scratch, 0, scratch + 16), ...ints(scratch + 16, 3)],
      [0, 2023, 3, 22]);
setInts(scratch, [2024, 12, 30, 0]);
check("30/12/2024, a 29-day month", exports.lich_solar_date(scratch, 0, scratch + 16), 2);
check("the stem Giap", nameOf(0, 0, 1), [0, "Giáp"]);
check("the mansion Vi of index 16", nameOf(6, 16, 1), [0, "Vị"]);
check("the term Lap Xuan", nameOf(3, 21, 0), [0, "Lap Xuan"]);
check("a name of no kind", exports.lich_name(99, 0, 0, scratch, 64), 3);

if (failures > 0) {
    process.exit(1);
}
console.log(`lich.wasm imports nothing and answers as lich.h says (${declared.length} functions)`);
