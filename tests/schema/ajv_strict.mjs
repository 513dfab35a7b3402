// The configuration schema in a second validator beside python's jsonschema: Ajv 8 in
// strict mode (no unknown keywords, no keyword that its type cannot use, no ambiguous
// types) against what show --json writes of every example and fixture.
// Arguments: blent-cli, the schema, then folders of configuration files.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import Ajv2020 from "ajv/dist/2020.js";

const [cli, schemaPath, ...folders] = process.argv.slice(2);
const schema = JSON.parse(readFileSync(schemaPath, "utf8"));

function strictValidator() {
  const ajv = new Ajv2020({ strict: true, allErrors: true });
  return ajv.compile(schema);
}

function configurations() {
  const files = [];
  for (const folder of folders) {
    for (const name of readdirSync(folder).sort()) {
      if (/\.vrz$/i.test(name)) {
        files.push(path.join(folder, name));
      }
    }
  }
  return files;
}

function showJson(file) {
  // The reader's warnings go to standard error; the JSON is that of the mended file.
  const out = execFileSync(cli, ["show", "--json", file], { stdio: ["ignore", "pipe", "ignore"] });
  return JSON.parse(out.toString("utf8"));
}

test("the schema compiles in strict mode", () => {
  assert.doesNotThrow(strictValidator);
});

test("what show --json writes of every example and fixture is valid", () => {
  const validate = strictValidator();
  const files = configurations();
  assert.ok(files.length >= folders.length, "no configuration files found");
  for (const file of files) {
    const valid = validate(showJson(file));
    assert.ok(valid, `${file}: ${JSON.stringify(validate.errors)}`);
  }
});

test("the schema refuses what import refuses", () => {
  const validate = strictValidator();
  const good = showJson(configurations()[0]);
  const cases = [
    ["record of odd hex", (d) => { d.sockets[0].record = "2g"; }],
    ["unknown kind", (d) => { d.sockets[0].kind = 7; }],
    ["title too long", (d) => { d.title = "x".repeat(50); }],
    ["title with a line feed", (d) => { d.title = "a\nb"; }],
    ["in-use word past 32 bits", (d) => { d.userSequenceBlocks[0].inUseWord = 2 ** 32; }],
    ["fifteen sockets", (d) => { d.sockets.pop(); }],
    ["notes without a body past 64", (d) => {
      delete d.userSequenceBlocks[0].body;
      d.userSequenceBlocks[0].notes = new Array(65).fill(60);
    }],
    ["a note of 128", (d) => { d.userSequenceBlocks[0].notes = [128]; }],
  ];
  for (const [name, edit] of cases) {
    const doc = structuredClone(good);
    edit(doc);
    assert.equal(validate(doc), false, name);
  }
  const long = structuredClone(good);
  long.userSequenceBlocks[0].notes = new Array(200).fill(60);
  assert.equal(validate(long), true, "200 notes beside a body");
});
