// Prints what mdb-reader sees in a Jet file as JSON: user tables in catalog order, their
// columns (name, type, size) in stored order, and their rows.
import { readFileSync } from "fs";
import MDBReader from "mdb-reader";

const reader = new MDBReader(readFileSync(process.argv[2]));
const tables = reader.getTableNames().map((name) => {
    const table = reader.getTable(name);
    const rows = table.getData().map((row) =>
        Object.fromEntries(Object.entries(row).map(([k, v]) => [k, v instanceof Buffer ? v.toString("hex") : v])));
    return {
        name,
        rowCount: table.rowCount,
        columns: table.getColumns().map((c) => ({ name: c.name, type: c.type, size: c.size })),
        rows,
    };
});
process.stdout.write(JSON.stringify({ tables }) + "\n");
