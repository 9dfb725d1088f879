#!/usr/bin/env node
// Renders the game's sound effects: assets/audio/clips/<clip>.wav, one for every entry of
// sounds.json, with the ZzFX synthesizer (the npm package zzfx, pinned in package-lock.json;
// `npm ci` in this folder installs it). It also writes each source of the sound set
// (assets/templates/sounds/SoundManager.json) with its clip file and mixer group, so that the
// table is the one place where a sound is chosen; the music sources keep clips of a length alone
// (silence). The output depends only on the table: randomness is 0 and Math.random is a seeded
// generator, so every run writes the same bytes.
//
//   node tools/sounds/make-sounds.mjs [--check]
//
// --check writes nothing and exits 1 when a clip or the sound set is missing or differs; it
// exits 77 (skipped) when the zzfx package is not installed.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..", "..");
const check = process.argv.includes("--check");
const table = JSON.parse(fs.readFileSync(path.join(here, "sounds.json"), "utf8"));
const templatePath = path.join(root, "assets", "templates", "sounds", "SoundManager.json");
const clipsDir = path.join(root, "assets", "audio", "clips");

const zzfxPath = path.join(here, "node_modules", "zzfx", "ZzFX.js");
if (!fs.existsSync(zzfxPath)) {
  console.log("the zzfx package is not installed (npm ci in tools/sounds): the sounds are not " +
              (check ? "checked: skipped" : "made"));
  process.exit(check ? 77 : 1);
}
// The module makes a browser audio context when loaded; nothing here plays, so a stand-in does.
globalThis.AudioContext = class {};
const { ZZFX } = await import(pathToFileURL(zzfxPath).href);

function seeded(text) {
  let h = 2166136261;
  for (const c of text) h = Math.imul(h ^ c.codePointAt(0), 16777619) >>> 0;
  return () => {  // mulberry32
    h = (h + 0x6d2b79f5) >>> 0;
    let t = h;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function render(name, entry) {
  Math.random = seeded(name);
  ZZFX.sampleRate = table.sampleRate;
  const parts = entry.notes ?? [{ at: 0, zzfx: entry.zzfx }];
  const out = [];
  for (const part of parts) {
    const params = [...part.zzfx];
    params[1] = 0;  // no randomness
    const samples = ZZFX.buildSamples(...params);
    const start = Math.round(part.at * table.sampleRate);
    for (let i = 0; i < samples.length; ++i) out[start + i] = (out[start + i] ?? 0) + samples[i];
  }
  return out.map((s) => s ?? 0);
}

function wav(samples, rate) {
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((s, i) => {
    const v = Math.max(-1, Math.min(1, Number.isFinite(s) ? s : 0));
    data.writeInt16LE(Math.round(v * 32767), i * 2);
  });
  const head = Buffer.alloc(44);
  head.write("RIFF", 0, "ascii");
  head.writeUInt32LE(36 + data.length, 4);
  head.write("WAVEfmt ", 8, "ascii");
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);      // PCM
  head.writeUInt16LE(1, 22);      // mono
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * 2, 28);
  head.writeUInt16LE(2, 32);
  head.writeUInt16LE(16, 34);
  head.write("data", 36, "ascii");
  head.writeUInt32LE(data.length, 40);
  return Buffer.concat([head, data]);
}

const problems = [];
const wanted = new Map();  // file name -> bytes
for (const [name, entry] of Object.entries(table.sounds)) {
  if (!["FX", "UI", "Music"].includes(entry.group)) problems.push(`${name}: no group FX, UI or Music`);
  if (!entry.zzfx === !entry.notes) problems.push(`${name}: give either zzfx or notes`);
  else wanted.set(`${name}.wav`, wav(render(name, entry), table.sampleRate));
}

// The sound set: every source's clip is a table entry or a music.
const template = JSON.parse(fs.readFileSync(templatePath, "utf8"));
const sounds = template.root.children.find((c) => c.name === "Sounds");
const used = new Set();
for (const child of sounds.children) {
  const source = child.components.find((c) => c.type === "AudioSource");
  const clip = source.fields.clip.name;
  used.add(clip);
  if (table.sounds[clip]) {
    source.fields.clip = { name: clip, file: `audio/clips/${clip}.wav` };
    source.fields.outputAudioMixerGroup = `Master:${table.sounds[clip].group}`;
  } else if (table.music.includes(clip)) {
    source.fields.clip = { name: clip, length: source.fields.clip.length ?? 60 };
    source.fields.outputAudioMixerGroup = "Master:Music";
  } else {
    problems.push(`${child.name}: its clip ${clip} is neither a sound of the table nor a music`);
  }
}
for (const name of Object.keys(table.sounds))
  if (!used.has(name)) problems.push(`${name}: no source of the sound set plays it`);
if (problems.length) {
  console.error(problems.join("\n"));
  process.exit(1);
}
const templateText = JSON.stringify(template, null, 2) + "\n";

if (check) {
  const differ = [];
  for (const [file, bytes] of wanted) {
    const at = path.join(clipsDir, file);
    if (!fs.existsSync(at)) differ.push(`missing: assets/audio/clips/${file}`);
    else if (!fs.readFileSync(at).equals(bytes)) differ.push(`differs: assets/audio/clips/${file}`);
  }
  for (const file of fs.existsSync(clipsDir) ? fs.readdirSync(clipsDir) : [])
    if (!wanted.has(file)) differ.push(`not in the table: assets/audio/clips/${file}`);
  if (fs.readFileSync(templatePath, "utf8") !== templateText)
    differ.push("differs: assets/templates/sounds/SoundManager.json");
  if (differ.length) {
    console.error(differ.join("\n") + "\n(run node tools/sounds/make-sounds.mjs)");
    process.exit(1);
  }
  console.log(`${wanted.size} sounds and the sound set match the table`);
} else {
  fs.mkdirSync(clipsDir, { recursive: true });
  for (const [file, bytes] of wanted) fs.writeFileSync(path.join(clipsDir, file), bytes);
  fs.writeFileSync(templatePath, templateText);
  console.log(`wrote ${wanted.size} sounds to assets/audio/clips and the sound set`);
}
