// Runs the reference glTF validator over every .glb of a folder, one JSON line a file:
// {"file": name, "errors": n, "warnings": n, "messages": [...]}.
// Usage: node validate.js MODULES_FOLDER FILES_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require(path.join(process.argv[2], 'gltf-validator'));

async function main() {
    const folder = process.argv[3];
    for (const name of fs.readdirSync(folder).filter((n) => n.endsWith('.glb')).sort()) {
        const bytes = new Uint8Array(fs.readFileSync(path.join(folder, name)));
        const report = await validator.validateBytes(bytes, {uri: name, maxIssues: 20});
        const messages = report.issues.messages
            .filter((m) => m.severity <= 1)
            .map((m) => `${m.code} ${m.pointer || ''}: ${m.message}`);
        console.log(JSON.stringify({
            file: name,
            errors: report.issues.numErrors,
            warnings: report.issues.numWarnings,
            messages,
        }));
    }
}
main().catch((error) => {
    console.error(error);
    process.exit(1);
});
