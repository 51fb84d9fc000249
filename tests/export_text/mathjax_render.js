// Draws TeX formulas with MathJax 3 as a web page does and reports each one
// that MathJax does not draw as written.
//
//   node mathjax_render.js MATHJAX_FULL_FOLDER FORMULAS.json [--mathml]
//
// FORMULAS.json holds an array of TeX texts, each the inside of a display
// formula (without "$$" or "\[", as MathJax's page search hands it over).
// Each is converted to MathJax's internal MathML in two setups:
//  - "stock": the TeX input of MathJax's standard web components (tex-chtml,
//    tex-mml-chtml, which pages and learning platforms load): base, ams,
//    newcommand, noundefined, require, autoload and configmacros; other
//    extensions load on demand through \require or autoload;
//  - "textmacros": the same with the textmacros extension, which reads
//    commands inside \text{}. Autoload serves only the first TeX input of a
//    process, so this setup loads up front the extensions that autoload
//    brings the stock setup.
// A formula fails where MathJax marks an error (merror), where a drawn
// text holds a backslash command: a command that MathJax showed as text
// ("\&", "\textbackslash") or, with noundefined, left undefined in red,
// where a text holds one of pdflatex's ligatures of the text font
// ("--", "``", "''"), which MathJax shows as the characters typed, or
// where a text holds a straight double quote, which MathJax's fonts draw as
// a closing quotation mark wherever it stands, or a straight single quote
// that opens a quotation (after a blank or an opening bracket), which they
// draw so too.
//
// Output: one line "index<TAB>setup<TAB>problem" for each failure, then a
// last line "drawn N" with the number of formulas converted. With --mathml,
// only the stock setup draws, and each formula also gives a line
// "index<TAB>mathml<TAB>MathML" with the MathML that MathJax made of it, on
// one line, for the caller to compare with what the formula should say.

'use strict';

const fs = require('fs');
const path = require('path');

const [root, input, option] = process.argv.slice(2);
const withMathML = option === '--mathml';
const formulas = JSON.parse(fs.readFileSync(input, 'utf8'));

global.MathJax = {
  loader: {
    paths: {mathjax: path.join(root, 'es5')},
    require: require,
    load: ['input/tex', 'adaptors/liteDOM', '[tex]/textmacros', '[tex]/enclose', '[tex]/boldsymbol'],
  },
  startup: {typeset: false},
};
require(path.join(root, 'es5', 'startup.js'));

// A backslash and a command word or an escaped special character.
const StrayCommand = /\\([A-Za-z]+|[&%#_{}$~^])/;
// Characters that pdflatex's text font joins into a dash or a quotation mark.
const TextLigature = /--|``|''/;
// A quotation mark that MathJax draws as the closing one on both sides.
const StraightQuote = /"/;
// A straight single quote where it opens a quotation, which MathJax draws as
// a closing one; after a letter it closes one or is an apostrophe.
const OpeningSingleQuote = /[\s(\[{]'/;

function problems(node) {
  const found = [];
  node.walkTree((n) => {
    if (n.isKind('merror'))
      found.push('error: ' + n.attributes.get('data-mjx-error'));
    else if (n.isToken) {
      const text = n.getText();
      const stray = text.match(StrayCommand);
      if (stray)
        found.push('command ' + stray[0] + ' drawn as text in ' + JSON.stringify(text));
      const ligature = n.isKind('mtext') && text.match(TextLigature);
      if (ligature)
        found.push('ligature ' + ligature[0] + ' drawn as text in ' + JSON.stringify(text));
      if (n.isKind('mtext') && StraightQuote.test(text))
        found.push('straight quote drawn as a closing one in ' + JSON.stringify(text));
      if (n.isKind('mtext') && OpeningSingleQuote.test(text))
        found.push('straight single quote drawn as a closing one in ' + JSON.stringify(text));
    }
  });
  return found;
}

MathJax.startup.promise.then(async () => {
  const mathjax = MathJax._.mathjax.mathjax;
  const TeX = MathJax._.input.tex_ts.TeX;
  const STATE = MathJax._.core.MathItem.STATE;
  const stock = MathJax.startup.input[0].parseOptions.options.packages;
  const setups = [
    ['stock', stock],
    ['textmacros', stock.concat(['textmacros', 'enclose', 'boldsymbol'])],
  ].slice(0, withMathML ? 1 : 2).map(([name, packages]) => [name, mathjax.document('', {InputJax: new TeX({packages})})]);
  let out = '';
  for (let i = 0; i < formulas.length; ++i) {
    for (const [name, document] of setups) {
      let found;
      try {
        const node = await mathjax.handleRetriesFor(() =>
          document.convert(formulas[i], {display: true, end: STATE.CONVERT}));
        found = problems(node);
        if (withMathML)
          out += i + '\tmathml\t' + MathJax.startup.toMML(node).replace(/\s*\n\s*/g, '') + '\n';
      } catch (error) {
        found = ['exception: ' + error.message];
      }
      for (const problem of found)
        out += i + '\t' + name + '\t' + problem.replace(/\s+/g, ' ') + '\n';
    }
  }
  process.stdout.write(out + 'drawn ' + formulas.length + '\n');
}).catch((error) => {
  process.stderr.write('MathJax did not start: ' + error.stack + '\n');
  process.exit(1);
});
