// The program's side of Emmet's expander: plain values in and out. The program
// evaluates this file to a function and calls it with the expander's exports.
(function (emmet) {
    'use strict';
    // Seeded, so that lorem text can be repeated (mulberry32).
    var seed = 1;
    Math.random = function () {
        seed = (seed + 0x6D2B79F5) | 0;
        var t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    var snippets = emmet.resolveConfig({ type: 'markup', syntax: 'html' }).snippets;
    var markers = /[\uE000\uE001]/;
    // The snippets, parsed once for every expansion; they never change here.
    var cache = {};
    return {
        seed: function (n) { seed = n | 0; },
        // Each field comes back between U+E000 and U+E001, unless the text
        // already holds one of them: then fields are left unmarked.
        expand: function (abbreviation, options, variables, text, maxRepeat) {
            var marked = !markers.test(abbreviation) && !(text && markers.test(text.join('\n')));
            options['output.field'] = function (index, placeholder) {
                return marked ? '\uE000' + placeholder + '\uE001' : placeholder;
            };
            var config = { type: 'markup', syntax: 'html', options: options, variables: variables, maxRepeat: maxRepeat, cache: cache };
            if (text) config.text = text.length === 1 ? text[0] : text;
            return emmet.default(abbreviation, config);
        },
        // [start, end] of the abbreviation that ends at `column`, or null.
        extract: function (line, column) {
            var found = emmet.extract(line, column, { lookAhead: true, type: 'markup' });
            return found ? [found.start, found.end] : null;
        },
        isSnippet: function (name) { return Object.prototype.hasOwnProperty.call(snippets, name); }
    };
})
