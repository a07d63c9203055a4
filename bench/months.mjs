// The data of 400 months through lich.h in the web page's module, as
// bench/months.c asks for them natively.
//
//   node bench/months.mjs MODULE ROUNDS   prints the median time of a round in microseconds
import { readFileSync } from "node:fs";

const [modulePath, roundsText = "200"] = process.argv.slice(2);
const { instance } = await WebAssembly.instantiate(readFileSync(modulePath));
const { lich_solar_month: solarMonth, memory, __heap_base: heapBase } = instance.exports;
const rounds = Number(roundsText);
const at = heapBase.value;
// lich_month: year, month, first_weekday and day_count, then 31 cells of 22
// ints, each its lich_lunar (year, month, day, leap) first.
const cellInts = 22;
const words = () => new Int32Array(memory.buffer, at, 4 + 31 * cellInts);
const times = [];
let check = 0;
for (let round = 0; round < rounds; ++round) {
  const start = process.hrtime.bigint();
  for (let month = 0; month < 400; ++month) {
    if (solarMonth(1800 + month, (month % 12) + 1, month % 3, at) === 0) {
      check += words()[4 + (month % 28) * cellInts + 2];
    }
  }
  times.push(Number(process.hrtime.bigint() - start) / 1e3);
}
times.sort((a, b) => a - b);
console.log(`${times[Math.floor(rounds / 2)].toFixed(1)} ${check}`);
