// Prints a Jet file as mdb-reader reads it, as JSON: tables, columns and rows.
// usage: node mdb-reader-dump.mjs FILE [TABLE]
// Values: binary as {"hex": "..."}, dates as ISO text, big integers as text.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, only] = process.argv.slice(2);
if (!file) {
  console.error("usage: node mdb-reader-dump.mjs FILE [TABLE]");
  process.exit(2);
}

function plain(value) {
  if (value === null || value === undefined) return null;
  if (Buffer.isBuffer(value)) return { hex: value.toString("hex").toUpperCase() };
  if (value instanceof Date) return value.toISOString();
  if (typeof value === "bigint") return value.toString();
  return value;
}

try {
  const reader = new MDBReader(readFileSync(file));
  const names = only ? [only] : reader.getTableNames();
  const tables = names.map((name) => {
    const table = reader.getTable(name);
    const columns = table.getColumns().map((c) => ({ name: c.name, type: c.type, size: c.size }));
    const rows = table.getData().map((row) => columns.map((c) => plain(row[c.name])));
    return { name, rowCount: table.rowCount, columns, rows };
  });
  process.stdout.write(JSON.stringify({ tables }));
} catch (e) {
  console.error(`mdb-reader: ${e.message}`);
  process.exit(1);
}
