// Loaded before the synthesiser's worklet when its latency is measured: its processor is
// wrapped so that the first render quantum with sound after silence reports the wall
// clock (Date.now(), the one clock the worklet shares with the page) on the node's port.
// Nothing is posted while the sound goes on or stays silent.
const register = globalThis.registerProcessor;
globalThis.registerProcessor = (name, Processor) => {
  class Probed extends Processor {
    constructor(options) {
      super(options);
      this.silent = true;
    }

    process(inputs, outputs) {
      const result = super.process(inputs, outputs);
      const samples = outputs[0][0];
      let loud = false;
      for (let i = 0; i < samples.length && !loud; i += 1) {
        loud = Math.abs(samples[i]) > 1e-4;
      }
      if (loud && this.silent) {
        this.port.postMessage({ id: -2, trimbeloHeard: Date.now(), frame: currentFrame });
      }
      this.silent = !loud;
      return result;
    }
  }
  register(name, Probed);
};
