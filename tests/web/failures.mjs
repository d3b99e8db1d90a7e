// A reporter for after the TAP stream: each failed test once more, with its whole error, at the end of
// the output, where a log cut down to its head and tail still shows why.
export default async function* failures(source) {
  const failed = [];
  for await (const event of source) {
    if (event.type !== 'test:fail') continue;
    const error = event.data.details && event.data.details.error;
    if (error && error.failureType === 'subtestsFailed') continue; // said by the subtest itself
    failed.push({ name: event.data.name, error });
  }
  if (failed.length === 0) return;
  yield `\n# ${failed.length} failed:\n`;
  for (const { name, error } of failed) {
    const cause = (error && error.cause) || error;
    const text = cause && cause.stack ? cause.stack : String(cause && cause.message ? cause.message : cause);
    const ours = text.split('\n').filter((line) => !/^\s+at .*\bnode:/.test(line)); // not node's own frames
    yield `# - ${name}\n${ours.map((line) => '#     ' + line).join('\n')}\n`;
  }
}
